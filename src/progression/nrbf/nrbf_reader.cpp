/*
 * Parses a .NET binary stream into a graph of nodes, values and classes, or gives the reason why
 * it cannot. Run reads the header and then one record after another; ReadObject, ReadClassValues,
 * ReadArray and ReadValue call each other for nested records and share the cursor _pos and the
 * value stack _stack. References may point forward, so they are collected and filled in once the
 * end record is reached; the root is looked up and cycles are searched for after that. Errors in
 * the format are thrown as ReadError and become text in Read.
 */
#include "progression/nrbf/nrbf_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <optional>
#include <unordered_map>
#include <utility>

namespace nrbf {
namespace {

// Carries a message from the depth of the recursion straight to Read, which catches it, so the
// reading methods need no error results.
struct ReadError {
  std::string Text;
};

// Stands in a Value for the node index of a reference until ResolveReferences replaces it; using
// it as an index before that would run past Nodes.
constexpr std::uint32_t Unresolved = std::numeric_limits<std::uint32_t>::max();

// Object ids to indexes. The ids a .NET writer gives count up from 1 (and down from -1 for
// value types), one per record: those up to `limit` either way live in tables that grow as
// needed, any other id in a hash map.
class IdTable {
 public:
  // One entry more than limit, since ids index the tables directly. A stream of 1000 bytes gives
  // limit 200, and the tables begin with 128 and 64 entries and grow on demand.
  explicit IdTable(std::size_t limit) : _limit(static_cast<std::int64_t>(limit)) {
    _up.resize(std::min<std::size_t>(limit + 1, 128), Free);
    _down.resize(std::min<std::size_t>(limit + 1, 64), Free);
  }

  // False when the id has an index already.
  bool Add(std::int32_t id, std::uint32_t index) {
    // With `grow` set, a near id gets a slot in every case, so nullptr here means a far id.
    if (std::uint32_t* slot = Slot(id, true)) {
      if (*slot != Free) return false;
      *slot = index;
      return true;
    }
    return _far.emplace(id, index).second;
  }

  [[nodiscard]] std::optional<std::uint32_t> Find(std::int32_t id) {
    if (Near(id)) {
      const std::uint32_t* slot = Slot(id, false);
      if (slot == nullptr || *slot == Free) return std::nullopt;
      return *slot;
    }
    const auto it = _far.find(id);
    if (it == _far.end()) return std::nullopt;
    return it->second;
  }

 private:
  static constexpr std::uint32_t Free = std::numeric_limits<std::uint32_t>::max();

  // Bounds the memory that ids can claim: with limit 200, id 2000000000 goes to the hash map
  // instead of making a table of that length.
  [[nodiscard]] bool Near(std::int32_t id) const { return id >= -_limit && id <= _limit; }

  // The table entry of a near id (made when `grow`), or nullptr.
  std::uint32_t* Slot(std::int32_t id, bool grow) {
    if (!Near(id)) return nullptr;
    std::vector<std::uint32_t>& table = id >= 0 ? _up : _down;
    // Widened before the sign is turned, because the lowest 32-bit number has no positive
    // counterpart in 32 bits.
    const auto i = static_cast<std::size_t>(id >= 0 ? static_cast<std::int64_t>(id) : -static_cast<std::int64_t>(id));
    if (i >= table.size()) {
      if (!grow) return nullptr;
      // At least doubles, so ids that count up cost few resizes: at 128 entries, id 128 gives 256
      // and id 300 gives 301.
      table.resize(std::max<std::size_t>(i + 1, 2 * table.size()), Free);
    }
    return &table[i];
  }

  std::int64_t _limit;
  std::vector<std::uint32_t> _up;
  std::vector<std::uint32_t> _down;
  std::unordered_map<std::int32_t, std::uint32_t> _far;
};

// Serves one stream: Run moves the graph out at the end, so a Reader is good for a single call of
// Run.
class Reader {
 public:
  // Every object record takes at least five bytes (its type and id).
  Reader(std::string_view bytes, ReadLimits limits)
      : _in(bytes), _limits(limits), _ids(Records(bytes)), _metadata(Records(bytes)) {
    _graph.Nodes.reserve(bytes.size() / 32);
    _graph.Values.reserve(bytes.size() / 16);
    _graph.Classes.reserve(16);
    _stack.reserve(64);
    _references.reserve(64);
  }

  Graph Run() {
    if (_in.size() > _limits.MaxBytes) {
      throw ReadError{"the stream is " + std::to_string(_in.size()) + " bytes long, more than the " +
                      std::to_string(_limits.MaxBytes) + " allowed"};
    }
    ReadHeader();
    for (;;) {
      const std::size_t at = _pos;
      const std::uint8_t code = Byte("a record type");
      const auto type = static_cast<RecordType>(code);
      if (type == RecordType::MessageEnd) break;
      if (type == RecordType::BinaryLibrary) {
        ReadLibrary();
        continue;
      }
      // Nulls, references and untyped class records are refused here; only whole objects and
      // libraries may stand between the header and the end record.
      if (!IsObjectRecord(type)) FailAt(at, "unexpected " + Named(code) + " between objects");
      ReadObject(type, 0);
    }
    if (_pos != _in.size()) Fail(std::to_string(_in.size() - _pos) + " bytes follow the end record");
    // Must come before CheckAcyclic, which uses each object value's Node as an index, and after
    // the last record, since the target may be any object of the stream.
    ResolveReferences();
    const std::optional<std::uint32_t> root = _ids.Find(_rootId);
    if (!root) Fail("the root object " + std::to_string(_rootId) + " is not in the stream");
    _graph.Root = *root;
    CheckAcyclic();
    return std::move(_graph);
  }

 private:
  static std::size_t Records(std::string_view bytes) { return bytes.size() / 5; }

  // Node and Slot say which value to fill in. Slot counts within the node, because the node's
  // place in Values is not known until Settle; Offset is kept for the error message.
  struct PendingReference {
    std::uint32_t Node;
    std::uint32_t Slot;
    std::int32_t Id;
    std::size_t Offset;
  };

  // --- failures ---
  [[noreturn]] void FailAt(std::size_t offset, const std::string& what) const {
    throw ReadError{what + " (at byte " + std::to_string(offset) + ")"};
  }
  // Reports the current position, which lies after what was already consumed; methods that want
  // the start of an item save it first and call FailAt.
  [[noreturn]] void Fail(const std::string& what) const { FailAt(_pos, what); }

  // "the record ClassWithId (1)", or "the unknown record type 99".
  static std::string Named(std::uint8_t code) {
    const std::string_view name = RecordTypeName(code);
    if (name == "unknown") return "the unknown record type " + std::to_string(code);
    return "the record " + std::string(name) + " (" + std::to_string(code) + ")";
  }

  // --- bytes ---
  [[nodiscard]] std::size_t Left() const { return _in.size() - _pos; }

  void Need(std::size_t n, const char* what) const {
    // Compared with the bytes left rather than by adding n to _pos, so a huge n cannot wrap
    // around.
    if (Left() < n) Fail(std::string("the stream ends inside ") + what);
  }

  std::uint8_t Byte(const char* what) {
    Need(1, what);
    return static_cast<std::uint8_t>(_in[_pos++]);
  }

  // A little-endian number of `size` bytes (1, 2, 4 or 8).
  std::uint64_t Fixed(int size, const char* what) {
    Need(static_cast<std::size_t>(size), what);
    // Starts at 0 so that the bytes above `size` stay clear: 2C 01 gives 300, and FF FF gives
    // 65535, without sign extension.
    std::uint64_t bits = 0;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&bits, _in.data() + _pos, static_cast<std::size_t>(size));
    } else {
      for (int i = 0; i < size; ++i) {
        bits |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(_in[_pos + i])) << (8 * i);
      }
    }
    _pos += static_cast<std::size_t>(size);
    return bits;
  }

  std::int32_t Int32(const char* what) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Fixed(4, what))); }

  // A count that must be 0 or more and that the remaining bytes can hold at `bytesEach` apiece.
  std::int32_t Count(const char* what, std::size_t bytesEach) {
    const std::size_t at = _pos;
    const std::int32_t n = Int32(what);
    if (n < 0) FailAt(at, std::string(what) + " is negative (" + std::to_string(n) + ")");
    // Dividing avoids the overflow a product could have. With 19 bytes left at 2 apiece, 9 is the
    // highest count accepted, so a false count cannot cause an allocation out of proportion to the
    // stream.
    if (static_cast<std::size_t>(n) > Left() / bytesEach) {
      FailAt(at, std::string(what) + " " + std::to_string(n) + " is more than the " + std::to_string(Left()) +
                     " bytes left can hold");
    }
    return n;
  }

  // A LengthPrefixedString: its byte length in 7-bit groups (at most five), then UTF-8.
  std::string_view String(const char* what) {
    const std::size_t at = _pos;
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
      const std::uint8_t b = Byte(what);
      // Four groups fill bits 0 to 27, so the fifth byte may add just three more. The limit also
      // keeps its continuation bit clear, which ends the loop.
      if (i == 4 && b > 0x07) FailAt(at, std::string("the length of ") + what + " is out of range");
      // AC 02 gives 0x2C + (2 << 7) = 300.
      length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
      if ((b & 0x80) == 0) break;
    }
    if (length > Left()) {
      FailAt(at, std::string("the length of ") + what + " (" + std::to_string(length) + ") is more than the " +
                     std::to_string(Left()) + " bytes left");
    }
    const std::string_view text = _in.substr(_pos, length);
    if (!IsUtf8(text)) FailAt(at, std::string(what) + " is not valid UTF-8");
    _pos += length;
    return text;
  }

  // --- records ---
  static bool IsObjectRecord(RecordType type) {
    switch (type) {
      case RecordType::ClassWithId:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
      case RecordType::BinaryObjectString:
      case RecordType::BinaryArray:
        return true;
      default:
        return false;
    }
  }

  void ReadHeader() {
    const std::uint8_t code = Byte("the stream header");
    if (code != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
      FailAt(0, "not a .NET binary stream: it starts with " + Named(code) + ", not with a stream header");
    }
    _rootId = Int32("the stream header");
    Int32("the stream header");  // header id: not used by object graphs
    const std::int32_t major = Int32("the stream header");
    const std::int32_t minor = Int32("the stream header");
    if (major != 1 || minor != 0) {
      Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
    }
  }

  void ReadLibrary() {
    const std::size_t at = _pos;
    const std::int32_t id = Int32("a BinaryLibrary record");
    const std::string_view name = String("a library name");
    if (!_graph.Libraries.emplace(id, name).second) {
      FailAt(at, "library " + std::to_string(id) + " is declared twice");
    }
  }

  void RequireLibrary(std::int32_t id, std::size_t at) const {
    if (_graph.Libraries.find(id) == _graph.Libraries.end()) {
      FailAt(at, "library " + std::to_string(id) + " is used before it is declared");
    }
  }

  std::uint32_t NewNode(NodeKind kind, std::int32_t id, std::size_t at) {
    // Id 0 is reserved: ReadValue's callers take a referenceId of 0 to mean that no reference was
    // read.
    if (id == 0) FailAt(at, "an object has the id 0");
    // An index and not a pointer is handed out, because nested records append to Nodes and may
    // move them.
    const auto index = static_cast<std::uint32_t>(_graph.Nodes.size());
    if (!_ids.Add(id, index)) FailAt(at, "object id " + std::to_string(id) + " is used twice");
    Node& node = _graph.Nodes.emplace_back();
    node.Kind = kind;
    node.Id = id;
    return index;
  }

  // Reads the object record whose type byte was just read; returns its node.
  std::uint32_t ReadObject(RecordType type, int depth) {
    const std::size_t at = _pos - 1;
    // Each level of nesting uses several C++ calls, so this limit keeps the call stack bounded.
    // References add no depth.
    if (depth > _limits.MaxDepth) {
      FailAt(at, "records nest more than " + std::to_string(_limits.MaxDepth) + " deep");
    }
    switch (type) {
      case RecordType::BinaryObjectString: {
        const std::int32_t id = Int32("a BinaryObjectString record");
        const std::string_view text = String("a string");
        const std::uint32_t node = NewNode(NodeKind::String, id, at);
        _graph.Nodes[node].Text = text;
        return node;
      }
      case RecordType::ClassWithId: {
        const std::int32_t id = Int32("a ClassWithId record");
        const std::int32_t metadataId = Int32("a ClassWithId record");
        // Only records that spell out their members enter _metadata. An object made by ClassWithId
        // is not entered, so the id here must name the declaring object.
        const std::optional<std::uint32_t> meta = _metadata.Find(metadataId);
        if (!meta) {
          FailAt(at, "ClassWithId names the class of object " + std::to_string(metadataId) +
                         ", which no earlier class record declares");
        }
        return ReadClassValues(NewNode(NodeKind::Class, id, at), *meta, depth);
      }
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes: {
        const bool system = type == RecordType::SystemClassWithMembersAndTypes;
        const std::int32_t id = Int32("a class record");
        ClassInfo info;
        info.System = system;
        info.Name = String("a class name");
        // Each member needs at least two bytes, one for the length of its name and one for its
        // type.
        const std::int32_t count = Count("the member count", 2);
        info.Members.resize(static_cast<std::size_t>(count));
        // The stream holds all names, then all type codes, then all extra type information, so the
        // three loops cannot be merged.
        for (MemberInfo& m : info.Members) m.Name = String("a member name");
        for (MemberInfo& m : info.Members) {
          const std::size_t typeAt = _pos;
          const std::uint8_t code = Byte("the member types");
          if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
            FailAt(typeAt, "member " + std::string(m.Name) + " has the unknown binary type " + std::to_string(code));
          }
          m.Type = static_cast<BinaryType>(code);
        }
        for (MemberInfo& m : info.Members) ReadTypeInfo(m);
        if (!system) {
          const std::size_t libAt = _pos;
          info.LibraryId = Int32("a class record");
          RequireLibrary(info.LibraryId, libAt);
        }
        const std::uint32_t node = NewNode(NodeKind::Class, id, at);
        const auto classIndex = static_cast<std::uint32_t>(_graph.Classes.size());
        _graph.Classes.push_back(std::move(info));
        // Registered before the values are read, so that a nested object can reuse the class of
        // the object that contains it.
        _metadata.Add(id, classIndex);
        return ReadClassValues(node, classIndex, depth);
      }
      case RecordType::BinaryArray:
        return ReadArray(at, depth);
      default:
        FailAt(at, "unexpected " + Named(static_cast<std::uint8_t>(type)));
    }
  }

  // The additional type information that follows the member types.
  void ReadTypeInfo(MemberInfo& m) {
    switch (m.Type) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: {
        const std::size_t at = _pos;
        const std::uint8_t code = Byte("the member types");
        const auto primitive = static_cast<PrimitiveType>(code);
        // Size 0 covers Char, Decimal, Null, String and undefined codes; ReadValue could not tell
        // how many bytes such a member takes.
        if (PrimitiveSize(primitive) == 0) {
          FailAt(at, "member " + std::string(m.Name) + " has the unsupported primitive type " +
                         std::string(PrimitiveTypeName(code)) + " (" + std::to_string(code) + ")");
        }
        m.Primitive = primitive;
        break;
      }
      case BinaryType::SystemClass:
        m.ClassName = String("a member's class name");
        break;
      case BinaryType::Class: {
        m.ClassName = String("a member's class name");
        const std::size_t at = _pos;
        m.LibraryId = Int32("a member's library id");
        RequireLibrary(m.LibraryId, at);
        break;
      }
      case BinaryType::String:
      case BinaryType::Object:
      case BinaryType::ObjectArray:
      case BinaryType::StringArray:
        break;
    }
  }

  std::uint32_t ReadClassValues(std::uint32_t node, std::uint32_t classIndex, int depth) {
    _graph.Nodes[node].Class = classIndex;
    const std::size_t count = _graph.Classes[classIndex].Members.size();
    // Values of the enclosing records lie below base and must stay untouched until those records
    // settle.
    const std::size_t base = _stack.size();
    for (std::size_t i = 0; i < count; ++i) {
      // A copy: reading nested records may grow the class table.
      const MemberInfo member = _graph.Classes[classIndex].Members[i];
      std::int32_t referenceId = 0;
      std::size_t referenceAt = 0;
      _stack.push_back(ReadValue(member, depth, false, referenceId, referenceAt));
      if (referenceId != 0) {
        _references.push_back({node, static_cast<std::uint32_t>(i), referenceId, referenceAt});
      }
    }
    Settle(node, base);
    return node;
  }

  // Moves the values that node's record left on the stack (above `base`) to the graph. Nested
  // records settle theirs first, so the stack holds just this node's.
  void Settle(std::uint32_t node, std::size_t base) {
    Node& n = _graph.Nodes[node];
    // Inner records settle first. If, in an empty graph, the second of three members is an object
    // with two values, that object takes Values 0 and 1 and the outer node gets FirstValue 2 and
    // ValueCount 3.
    n.FirstValue = static_cast<std::uint32_t>(_graph.Values.size());
    n.ValueCount = static_cast<std::uint32_t>(_stack.size() - base);
    _graph.Values.insert(_graph.Values.end(), _stack.begin() + static_cast<std::ptrdiff_t>(base), _stack.end());
    _stack.resize(base);
  }

  std::uint32_t ReadArray(std::size_t at, int depth) {
    const std::int32_t id = Int32("a BinaryArray record");
    const std::uint8_t arrayType = Byte("a BinaryArray record");
    if (arrayType != static_cast<std::uint8_t>(BinaryArrayType::Single)) {
      FailAt(at, "unsupported array shape " + std::to_string(arrayType) + " (only single-dimension arrays are read)");
    }
    const std::int32_t rank = Int32("a BinaryArray record");
    if (rank != 1) FailAt(at, "a single-dimension array has rank " + std::to_string(rank));
    const std::size_t lengthAt = _pos;
    // Not read with Count: one run of nulls can fill many entries with a few bytes, so the bytes
    // left say nothing about the length.
    const std::int32_t length = Int32("a BinaryArray record");
    if (length < 0) FailAt(lengthAt, "negative array length " + std::to_string(length));
    MemberInfo element;
    const std::size_t typeAt = _pos;
    const std::uint8_t code = Byte("a BinaryArray record");
    if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
      FailAt(typeAt, "array elements have the unknown binary type " + std::to_string(code));
    }
    element.Type = static_cast<BinaryType>(code);
    if (element.Type == BinaryType::Primitive) {
      FailAt(typeAt, "unsupported array of primitive values");
    }
    ReadTypeInfo(element);
    const std::uint32_t node = NewNode(NodeKind::Array, id, at);
    const std::size_t base = _stack.size();
    // Counts array entries, while the stack counts stored values. Two objects and a run of 8 nulls
    // fill an array of 10 with three values.
    std::int64_t filled = 0;
    while (filled < length) {
      std::int32_t referenceId = 0;
      std::size_t referenceAt = 0;
      const std::size_t entryAt = _pos;
      Value v = ReadValue(element, depth, true, referenceId, referenceAt);
      if (v.Kind == ValueKind::Null && v.NullCount > length - filled) {
        FailAt(entryAt,
               "a run of " + std::to_string(v.NullCount) + " nulls overruns an array of " + std::to_string(length));
      }
      filled += v.Kind == ValueKind::Null ? v.NullCount : 1;
      if (referenceId != 0) {
        // The slot is the position among stored values, not the array index: after a run of 3
        // nulls, a reference at index 3 has slot 1.
        _references.push_back({node, static_cast<std::uint32_t>(_stack.size() - base), referenceId, referenceAt});
      }
      _stack.push_back(v);
    }
    // Taken only after the loop, since nested records can grow Nodes and would leave an earlier
    // reference dangling.
    Node& array = _graph.Nodes[node];
    array.Length = length;
    array.Element = element;
    Settle(node, base);
    return node;
  }

  // One member value or array entry of the given type. A reference is returned as an
  // unresolved object, its id in `referenceId`.
  Value ReadValue(const MemberInfo& type, int depth, bool inArray, std::int32_t& referenceId,
                  std::size_t& referenceAt) {
    Value v;
    if (type.Type == BinaryType::Primitive) {
      const std::size_t at = _pos;
      v.Kind = ValueKind::Primitive;
      v.Primitive = type.Primitive;
      v.Bits = Fixed(PrimitiveSize(type.Primitive), "a primitive value");
      if (type.Primitive == PrimitiveType::Boolean && v.Bits > 1) {
        FailAt(at, "member " + std::string(type.Name) + " holds the boolean byte " + std::to_string(v.Bits));
      }
      return v;
    }
    for (;;) {
      const std::size_t at = _pos;
      const std::uint8_t code = Byte("a member value");
      const auto record = static_cast<RecordType>(code);
      switch (record) {
        case RecordType::BinaryLibrary:
          // A library may be declared right before the value that needs it, so the loop goes on to
          // the next record.
          ReadLibrary();
          continue;
        case RecordType::ObjectNull:
          return v;
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
          if (!inArray) FailAt(at, "a run of nulls stands outside an array");
          const std::int64_t n = record == RecordType::ObjectNullMultiple256
                                     ? static_cast<std::int64_t>(Byte("a run of nulls"))
                                     : static_cast<std::int64_t>(Int32("a run of nulls"));
          // A run of 0 would not move the array loop forward, and a negative one has no meaning as
          // a count.
          if (n < 1) FailAt(at, "a run of " + std::to_string(n) + " nulls");
          v.NullCount = static_cast<std::uint32_t>(n);
          return v;
        }
        case RecordType::MemberReference: {
          referenceId = Int32("a MemberReference record");
          referenceAt = at;
          if (referenceId == 0) FailAt(at, "a reference to the id 0");
          v.Kind = ValueKind::Object;
          v.Node = Unresolved;
          return v;
        }
        default:
          if (!IsObjectRecord(record)) FailAt(at, "unexpected " + Named(code) + " as a value");
          v.Kind = ValueKind::Object;
          v.Node = ReadObject(record, depth + 1);
          return v;
      }
    }
  }

  void ResolveReferences() {
    for (const PendingReference& r : _references) {
      const std::optional<std::uint32_t> target = _ids.Find(r.Id);
      if (!target) {
        FailAt(r.Offset, "a reference to object " + std::to_string(r.Id) + ", which the stream does not hold");
      }
      // All nodes have settled, so FirstValue is final: with FirstValue 2, slot 1 is Values[3].
      _graph.Values[_graph.Nodes[r.Node].FirstValue + r.Slot].Node = *target;
    }
  }

  // Depth-first walk over every object edge; meeting an object that is still open is a cycle.
  void CheckAcyclic() const {
    enum : std::uint8_t { Unseen, Open, Done };
    std::vector<std::uint8_t> state(_graph.Nodes.size(), Unseen);
    // An explicit stack: references can chain objects far deeper than MaxDepth, which bounds only
    // nested records.
    std::vector<std::pair<std::uint32_t, std::size_t>> stack;
    // Every node is a possible start, so objects that the root does not reach are checked too.
    for (std::uint32_t start = 0; start < _graph.Nodes.size(); ++start) {
      if (state[start] != Unseen) continue;
      stack.emplace_back(start, 0);
      state[start] = Open;
      while (!stack.empty()) {
        // These are references into the stack, so next is advanced before emplace_back below can
        // move the entry, and neither is used after it.
        auto& [node, next] = stack.back();
        const std::span<const Value> values = _graph.ValuesOf(_graph.Nodes[node]);
        while (next < values.size() && values[next].Kind != ValueKind::Object) ++next;
        if (next == values.size()) {
          state[node] = Done;
          stack.pop_back();
          continue;
        }
        const std::uint32_t child = values[next++].Node;
        // Open means on the current path. Nodes 0 and 1 that hold each other fail when 1 meets 0;
        // a Done child is merely shared, which is allowed.
        if (state[child] == Open) {
          throw ReadError{"object " + std::to_string(_graph.Nodes[child].Id) + " contains itself (a cycle)"};
        }
        if (state[child] == Unseen) {
          state[child] = Open;
          stack.emplace_back(child, 0);
        }
      }
    }
  }

  std::string_view _in;
  // Does not pass the end of _in, because each advance follows a length check; Left() relies on
  // this to avoid wrapping.
  std::size_t _pos = 0;
  ReadLimits _limits;
  Graph _graph;
  std::int32_t _rootId = 0;
  IdTable _ids;       // object id -> node
  IdTable _metadata;  // object id -> the class its record declared
  std::vector<PendingReference> _references;
  std::vector<Value> _stack;  // values of the records being read
};

}  // namespace

// On failure only Error is set, since the graph is assigned only when Run returns.
ReadResult Read(std::string_view bytes, ReadLimits limits) {
  ReadResult result;
  try {
    result.Graph = Reader(bytes, limits).Run();
  } catch (const ReadError& e) {
    result.Error = e.Text;
  } catch (const std::bad_alloc&) {
    result.Error = "out of memory";
  }
  return result;
}

float AsSingle(const Value& v) {
  // Only the low 32 bits count, and the type of v is not checked: 0x3F800000 gives 1.0.
  const auto bits = static_cast<std::uint32_t>(v.Bits);
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

}  // namespace nrbf
