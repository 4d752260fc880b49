// The save file's codec as it was before the records listed their members once, kept to compare
// the new one against (delete it with legacy_comparison_test.cpp once that has run in a release).
#include "legacy_save_code.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <deque>
#include <span>
#include <unordered_map>
#include <vector>

#include "progression/nrbf/nrbf_reader.h"
#include "progression/nrbf/nrbf_writer.h"

namespace padvinder::legacy {

namespace {

using nrbf::BinaryType;
using nrbf::ClassInfo;
using nrbf::MemberInfo;
using nrbf::PrimitiveType;
using Data = PlayerDataSerializable;

// Must equal the id Encoder::Run gives the library record: the root object takes 1 and the library
// 2. The layouts are built beforehand with this number, so taking another id before those two
// would break the link between classes and library.
constexpr std::int32_t LibraryId = 2;
// The encoder writes these names and the Binder compares them exactly, so they are part of the
// file format. The plus sign is how .NET joins a nested type to the type around it.
constexpr const char* RecordClass = "PlayerDataSerializable";
constexpr const char* RankClass = "PlayerDataSerializable+PlayerRank";
constexpr const char* SexClass = "PlayerDataSerializable+PlayerSex";
constexpr const char* WorldClass = "PlayerDataSerializable+WorldsName";
constexpr const char* ColorClass = "SerializableColor";
constexpr const char* CollectibleClass = "CollectibleSerializable";
// The field in which .NET keeps an enumeration's number; each enumeration is stored as a class
// with this single member.
constexpr const char* EnumMember = "value__";

// --- the class layouts, as the .NET runtime describes these classes ---

MemberInfo Primitive(std::string_view name, PrimitiveType type) {
  MemberInfo m;
  m.Name = name;
  m.Type = BinaryType::Primitive;
  m.Primitive = type;
  return m;
}

MemberInfo Text(std::string_view name) {
  MemberInfo m;
  m.Name = name;
  m.Type = BinaryType::String;
  return m;
}

// For a class of the game's own library: besides the class name, the member's type has to say
// which library the class comes from. SystemClass below needs the name alone.
MemberInfo OurClass(std::string_view name, std::string_view className) {
  MemberInfo m;
  m.Name = name;
  m.Type = BinaryType::Class;
  m.ClassName = className;
  m.LibraryId = LibraryId;
  return m;
}

MemberInfo SystemClass(std::string_view name, std::string_view className) {
  MemberInfo m;
  m.Name = name;
  m.Type = BinaryType::SystemClass;
  m.ClassName = className;
  return m;
}

// The flag and the id go together: a class of ours is marked as not a system class and carries the
// library id, while System sets the flag and leaves the id at 0.
ClassInfo Ours(std::string_view name, std::vector<MemberInfo> members) {
  return {name, false, LibraryId, std::move(members)};
}

ClassInfo System(std::string_view name, std::vector<MemberInfo> members) { return {name, true, 0, std::move(members)}; }

// The class descriptions the Encoder writes its objects with, prepared once and shared by every
// save. They refer to names stored in the same object, so it must stay in place and outlive its
// users.
struct Layouts {
  using Class = nrbf::PreparedClass;
  std::string Library;
  Class Record, Rank, Sex, World, Color, Collectible, List;
  // Each dictionary has two layouts under one class name; the Empty one lacks the KeyValuePairs
  // member. Encoder::Dictionary picks one by the number of entries.
  Class WorldDico, WorldDicoEmpty, WorldComparer, WorldPair;
  Class ScoreDico, ScoreDicoEmpty, ScoreComparer, ScorePair;
  MemberInfo Items, WorldPairs, ScorePairs;  // array element types

  Layouts() {
    // This has to be set before the first call of ours, which puts the same text into the names of
    // the generic types. The library record is written from it as well.
    Library = std::string(SaveFileFormat::LibraryName) + ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    const std::string core(nrbf::CoreLibrary);
    const auto ours = [&](const char* type) { return "[" + std::string(type) + ", " + Library + "]"; };
    const std::string int32 = "[System.Int32, " + core + "]";
    const std::string string = "[System.String, " + core + "]";
    // Builds the layout of a dictionary from some key type to int. The key comes as a bracketed
    // type name with its assembly, and the finished class name goes through Keep, because the
    // layout refers to it after this call is over.
    const auto dictionary = [&](const std::string& key, std::string_view comparer, std::string_view pairs,
                                bool withPairs) {
      // Encoder::Dictionary writes its values in just this order: Version, Comparer, HashSize,
      // then the pairs if there are any.
      std::vector<MemberInfo> members = {Primitive("Version", PrimitiveType::Int32), SystemClass("Comparer", comparer),
                                         Primitive("HashSize", PrimitiveType::Int32)};
      if (withPairs) members.push_back(SystemClass("KeyValuePairs", pairs));
      return Class(
          System(Keep("System.Collections.Generic.Dictionary`2[" + key + "," + int32 + "]"), std::move(members)));
    };

    // The three enumerations share one shape, a single Int32, and differ only in class name.
    // Encoder::Enum relies on that to write any of them from a layout and a number.
    Rank = Class(Ours(RankClass, {Primitive(EnumMember, PrimitiveType::Int32)}));
    Sex = Class(Ours(SexClass, {Primitive(EnumMember, PrimitiveType::Int32)}));
    World = Class(Ours(WorldClass, {Primitive(EnumMember, PrimitiveType::Int32)}));
    Color = Class(Ours(ColorClass, {Primitive("R", PrimitiveType::Single), Primitive("G", PrimitiveType::Single),
                                    Primitive("B", PrimitiveType::Single)}));
    Collectible = Class(Ours(CollectibleClass, {Text("Name"), Primitive("ID", PrimitiveType::Int32),
                                                Primitive("Owned", PrimitiveType::Boolean)}));
    // The order of the three fields is the order in which Encoder::Write fills them: a reference
    // to the item array, the size, the version.
    List = Class(System(Keep("System.Collections.Generic.List`1[" + ours(CollectibleClass) + "]"),
                        {OurClass("_items", Keep(std::string(CollectibleClass) + "[]")),
                         Primitive("_size", PrimitiveType::Int32), Primitive("_version", PrimitiveType::Int32)}));
    Items = OurClass("", CollectibleClass);

    // The name nests: the pair's two arguments are each a type with its assembly in brackets, and
    // the array type is the whole pair name with [] added. The dictionary layout needs the array
    // name and the array itself the pair name, so both are kept.
    const std::string_view worldPair =
        Keep("System.Collections.Generic.KeyValuePair`2[" + ours(WorldClass) + "," + int32 + "]");
    const std::string_view worldPairs = Keep(std::string(worldPair) + "[]");
    const std::string_view worldComparer =
        Keep("System.Collections.Generic.EnumEqualityComparer`1[" + ours(WorldClass) + "]");
    WorldDico = dictionary(ours(WorldClass), worldComparer, worldPairs, true);
    WorldDicoEmpty = dictionary(ours(WorldClass), worldComparer, worldPairs, false);
    // A comparer has no fields, so its object in the file is a bare class record with no values
    // after it.
    WorldComparer = Class(System(worldComparer, {}));
    WorldPair = Class(System(worldPair, {OurClass("key", WorldClass), Primitive("value", PrimitiveType::Int32)}));
    WorldPairs = SystemClass("", worldPair);

    const std::string_view scorePair = Keep("System.Collections.Generic.KeyValuePair`2[" + string + "," + int32 + "]");
    const std::string_view scorePairs = Keep(std::string(scorePair) + "[]");
    // The comparer depends on the key type: strings use GenericEqualityComparer, while the world
    // enumeration above uses EnumEqualityComparer.
    const std::string_view scoreComparer = Keep("System.Collections.Generic.GenericEqualityComparer`1[" + string + "]");
    ScoreDico = dictionary(string, scoreComparer, scorePairs, true);
    ScoreDicoEmpty = dictionary(string, scoreComparer, scorePairs, false);
    ScoreComparer = Class(System(scoreComparer, {}));
    ScorePair = Class(System(scorePair, {Text("key"), Primitive("value", PrimitiveType::Int32)}));
    ScorePairs = SystemClass("", scorePair);

    const auto i32 = [](const char* n) { return Primitive(n, PrimitiveType::Int32); };
    const auto flag = [](const char* n) { return Primitive(n, PrimitiveType::Boolean); };
    const auto f32 = [](const char* n) { return Primitive(n, PrimitiveType::Single); };
    // Values in the file carry no names; a reader matches them to this list by position.
    // Encoder::Run must therefore write the same members in the same order and types. Record is
    // built last because its final three entries take the class names of List, WorldDico and
    // ScoreDico.
    Record = Class(Ours(RecordClass, {Text("Name"),
                                      OurClass("Rank", RankClass),
                                      OurClass("Sex", SexClass),
                                      i32("Score"),
                                      OurClass("HairColor", ColorClass),
                                      i32("HairColorID"),
                                      OurClass("SkinColor", ColorClass),
                                      i32("SkinColorID"),
                                      OurClass("HairGirlColor", ColorClass),
                                      i32("HairGirlColorID"),
                                      OurClass("SkinGirlColor", ColorClass),
                                      i32("SkinGirlColorID"),
                                      flag("FirstStart"),
                                      flag("DoneAllLevels"),
                                      flag("InvertXControls"),
                                      flag("InvertYControls"),
                                      flag("ARMode"),
                                      i32("OrionUnlockedLevels"),
                                      i32("KalambiUnlockedLevels"),
                                      i32("TistiUnlockedLevels"),
                                      i32("CurrentLevel"),
                                      flag("NewOrionLevelUnlock"),
                                      flag("NewKalambiLevelUnlock"),
                                      flag("NewTistiLevelUnlock"),
                                      f32("CameraSensitivity"),
                                      f32("Volume"),
                                      SystemClass("Collectibles", List.Info.Name),
                                      SystemClass("WorldDico", WorldDico.Info.Name),
                                      SystemClass("ScoreDico", ScoreDico.Info.Name)}));
  }
  // A copy would have its own _names, but its layouts would still refer to the strings of the
  // original.
  Layouts(const Layouts&) = delete;
  Layouts& operator=(const Layouts&) = delete;

 private:
  // The composed type names the layouts refer to; a deque keeps them in place.
  std::string_view Keep(std::string name) { return _names.emplace_back(std::move(name)); }
  std::deque<std::string> _names;
};

const Layouts& Layout() {
  // Built at the first call, which the language makes safe between threads, and kept until the
  // program ends, so an Encoder can hold the reference.
  static const Layouts layouts;
  return layouts;
}

// The capacity of a .NET list after `size` additions: 0, then 4, doubling.
std::int32_t ListCapacity(std::size_t size) {
  if (size == 0) return 0;
  // For 3 items this gives 4, for 5 it gives 8 and for 8 it stays 8. Zero is handled above because
  // the minimum of 4 would otherwise apply to it.
  return static_cast<std::int32_t>(std::max<std::size_t>(4, std::bit_ceil(size)));
}

// Trial division by odd numbers up to the square root, which is enough since a larger factor would
// have a smaller partner. It expects n of at least 2; HashPrime calls it only with numbers beyond
// its table.
bool IsPrime(std::int64_t n) {
  if (n % 2 == 0) return n == 2;
  for (std::int64_t d = 3; d * d <= n; d += 2) {
    if (n % d == 0) return false;
  }
  return true;
}

// The runtime's table of hash sizes: the first prime of its list at least `min`.
std::int64_t HashPrime(std::int64_t min) {
  static constexpr std::int64_t Primes[] = {
      3,      7,       11,      17,      23,      29,      37,      47,      59,      71,      89,      107,
      131,    163,     197,     239,     293,     353,     431,     521,     631,     761,     919,     1103,
      1327,   1597,    1931,    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
      12143,  14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,   62851,   75431,   90523,
      108631, 130363,  156437,  187751,  225307,  270371,  324449,  389357,  467237,  560689,  672827,  807403,
      968897, 1162687, 1395263, 1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};
  for (const std::int64_t p : Primes) {
    if (p >= min) return p;
  }
  // Reached only when min is above the last table entry. Setting the lowest bit starts at an odd
  // number, and steps of 2 keep it odd. A prime that is one more than a multiple of 101 is passed
  // over.
  for (std::int64_t n = min | 1;; n += 2) {
    if (IsPrime(n) && (n - 1) % 101 != 0) return n;
  }
}

// The hash size of a .NET dictionary after `count` additions: 3 at the first, and each time it
// is full the first prime at least twice as large.
std::int32_t HashSize(std::size_t count) {
  // For 10 entries the size goes from 3 to 7 (the first prime from 6 up) and then to 17 (from 14
  // up), where it stops. Exactly 3 entries still fit in 3, since growth comes only with the entry
  // that does not fit.
  std::int64_t size = 3;
  while (static_cast<std::int64_t>(count) > size) size = HashPrime(2 * size);
  return static_cast<std::int32_t>(size);
}

// --- encoding ---

class Encoder {
 public:
  // The record is held by reference, and both the queue and the string table point into it. It
  // must outlive the Encoder and stay unchanged until Run has returned.
  explicit Encoder(const Data& data) : _data(data), _w(8192), _l(Layout()) {
    _pending.reserve(64);
    _strings.reserve(64);
  }

  std::string Run() {
    // The two ids are taken in this order so that the library gets the value of LibraryId. One
    // counter then serves everything: with a name present, the name is 3, the rank -4 and the sex
    // -5. With a null name, which takes no id, the rank is -3.
    const std::int32_t root = _next++;
    const std::int32_t library = _next++;
    _w.Header(root);
    _w.Library(library, _l.Library);
    _w.BeginObject(root, _l.Record);
    // From here to the three collections the calls follow the members of the Record layout one by
    // one. Swapping two of the same type would still give a readable file, but with the values
    // under each other's names.
    OptionalString(_data.Name);
    Enum(_l.Rank, static_cast<std::int32_t>(_data.Rank));
    Enum(_l.Sex, static_cast<std::int32_t>(_data.Sex));
    _w.Int32(_data.Score);
    Color(_data.HairColor);
    _w.Int32(_data.HairColorID);
    Color(_data.SkinColor);
    _w.Int32(_data.SkinColorID);
    Color(_data.HairGirlColor);
    _w.Int32(_data.HairGirlColorID);
    Color(_data.SkinGirlColor);
    _w.Int32(_data.SkinGirlColorID);
    _w.Boolean(_data.FirstStart);
    _w.Boolean(_data.DoneAllLevels);
    _w.Boolean(_data.InvertXControls);
    _w.Boolean(_data.InvertYControls);
    _w.Boolean(_data.ARMode);
    _w.Int32(_data.OrionUnlockedLevels);
    _w.Int32(_data.KalambiUnlockedLevels);
    _w.Int32(_data.TistiUnlockedLevels);
    _w.Int32(_data.CurrentLevel);
    _w.Boolean(_data.NewOrionLevelUnlock);
    _w.Boolean(_data.NewKalambiLevelUnlock);
    _w.Boolean(_data.NewTistiLevelUnlock);
    _w.Single(_data.CameraSensitivity);
    _w.Single(_data.Volume);
    Later(Kind::List);
    Later(Kind::WorldDico);
    Later(Kind::ScoreDico);
    // Objects referenced so far follow in the order they were referenced, as .NET writes them.
    for (std::size_t i = 0; i < _pending.size(); ++i) Write(_pending[i]);
    _w.End();
    return _w.Take();
  }

 private:
  enum class Kind {
    Color,
    List,
    Items,
    Collectible,
    WorldDico,
    WorldComparer,
    WorldPairs,
    ScoreDico,
    ScoreComparer,
    ScorePairs
  };
  // An object that has been referred to but not yet written. Object is set for colours and
  // collectibles, of which there can be several; the other kinds occur once and are found through
  // _data.
  struct Pending {
    Kind What;
    std::int32_t Id;
    const void* Object;
  };

  // Writes only a reference now and queues the object itself. The id taken here must be the one
  // its record later starts with, as that is all that ties the two together.
  void Later(Kind kind, const void* object = nullptr) {
    const std::int32_t id = _next++;
    _w.Reference(id);
    _pending.push_back({kind, id, object});
  }

  // Each distinct string once; later ones refer to it.
  void String(const std::string& text) {
    // The current counter is offered as the id and the counter moves on only if the text was new.
    // If the player's name got id 3, a collectible or level with the same text is written as a
    // reference to 3 and uses up no id.
    const auto [it, added] = _strings.try_emplace(text, _next);
    if (!added) {
      _w.Reference(it->second);
      return;
    }
    ++_next;
    // The table is keyed by the bytes as they are in the record; the conversion affects only what
    // is written. Two texts that differ in invalid bytes therefore keep separate ids, even if they
    // convert to the same text.
    if (nrbf::IsUtf8(text)) {
      _w.String(it->second, text);
    } else {
      _w.String(it->second, nrbf::ToUtf8(text));
    }
  }

  void OptionalString(const std::optional<std::string>& text) {
    if (text) {
      String(*text);
    } else {
      _w.Null();
    }
  }

  // Enumeration values are value types: written inline under a negative id.
  void Enum(const nrbf::PreparedClass& layout, std::int32_t value) {
    // The id comes from the shared counter and is then negated, so its number is not used again
    // for another object. Nothing refers to it, because the value stands right where the member
    // is.
    _w.BeginObject(-(_next++), layout);
    _w.Int32(value);
  }

  void Color(const std::optional<SerializableColor>& color) {
    if (color) {
      // The address is that of the colour inside the record, not of a copy, so it is still valid
      // when the queue reaches it.
      Later(Kind::Color, &*color);
    } else {
      _w.Null();
    }
  }

  // The argument p refers to an element of _pending, and Later may make that vector move its
  // elements. Each case therefore takes what it needs from p before its first call of Later; a new
  // case must do the same.
  void Write(const Pending& p) {
    switch (p.What) {
      case Kind::Color: {
        const auto& c = *static_cast<const SerializableColor*>(p.Object);
        _w.BeginObject(p.Id, _l.Color);
        _w.Single(c.R);
        _w.Single(c.G);
        _w.Single(c.B);
        break;
      }
      case Kind::List: {
        const auto size = static_cast<std::int32_t>(_data.Collectibles.size());
        _w.BeginObject(p.Id, _l.List);
        Later(Kind::Items);
        _w.Int32(size);
        _w.Int32(size);  // _version: one change per addition
        break;
      }
      case Kind::Items: {
        // The array is as long as the list's capacity, not its size, so the slots left over have
        // to be filled with nulls. Five collectibles give a capacity of 8: five references and
        // three nulls.
        const std::int32_t capacity = ListCapacity(_data.Collectibles.size());
        _w.BeginArray(p.Id, capacity, _l.Items);
        for (const CollectibleSerializable& c : _data.Collectibles) Later(Kind::Collectible, &c);
        _w.Nulls(capacity - static_cast<std::int64_t>(_data.Collectibles.size()));
        break;
      }
      case Kind::Collectible: {
        const auto& c = *static_cast<const CollectibleSerializable*>(p.Object);
        _w.BeginObject(p.Id, _l.Collectible);
        OptionalString(c.Name);
        _w.Int32(c.ID);
        _w.Boolean(c.Owned);
        break;
      }
      case Kind::WorldDico:
        Dictionary(p.Id, _data.WorldDico.size(), _l.WorldDico, _l.WorldDicoEmpty, Kind::WorldComparer,
                   Kind::WorldPairs);
        break;
      case Kind::ScoreDico:
        Dictionary(p.Id, _data.ScoreDico.size(), _l.ScoreDico, _l.ScoreDicoEmpty, Kind::ScoreComparer,
                   Kind::ScorePairs);
        break;
      case Kind::WorldComparer:
        _w.BeginObject(p.Id, _l.WorldComparer);
        break;
      case Kind::ScoreComparer:
        _w.BeginObject(p.Id, _l.ScoreComparer);
        break;
      case Kind::WorldPairs:
        // Unlike the list's items, the array of pairs has no spare slots: its length is the number
        // of entries, whatever hash size the dictionary states.
        _w.BeginArray(p.Id, static_cast<std::int32_t>(_data.WorldDico.size()), _l.WorldPairs);
        for (const auto& [world, count] : _data.WorldDico) {
          // The pair takes its id before the key inside it does, so the counter goes pair, key,
          // pair, key. Pairs come in the map's key order.
          _w.BeginObject(-(_next++), _l.WorldPair);  // pairs are value types too
          Enum(_l.World, static_cast<std::int32_t>(world));
          _w.Int32(count);
        }
        break;
      case Kind::ScorePairs:
        _w.BeginArray(p.Id, static_cast<std::int32_t>(_data.ScoreDico.size()), _l.ScorePairs);
        for (const auto& [level, score] : _data.ScoreDico) {
          _w.BeginObject(-(_next++), _l.ScorePair);
          // Level names share the string table with the player's and collectibles' names, so a key
          // may come out as a mere reference.
          String(level);
          _w.Int32(score);
        }
        break;
    }
  }

  // A dictionary that never held an entry has no hash table and is written without its pairs.
  void Dictionary(std::int32_t id, std::size_t count, const nrbf::PreparedClass& layout,
                  const nrbf::PreparedClass& emptyLayout, Kind comparer, Kind pairs) {
    // The layout chosen here and the test at the end must agree: the empty layout has no
    // KeyValuePairs member, so a reference written for it would be read as the next value.
    _w.BeginObject(id, count == 0 ? emptyLayout : layout);
    _w.Int32(static_cast<std::int32_t>(count));  // Version: one change per addition
    Later(comparer);
    // The size is 0 without entries, and the Binder insists on that: it refuses a HashSize other
    // than 0 when the pairs are missing or null.
    _w.Int32(count == 0 ? 0 : HashSize(count));
    if (count != 0) Later(pairs);
  }

  const Data& _data;
  nrbf::Writer _w;
  const Layouts& _l;
  std::int32_t _next = 1;
  std::vector<Pending> _pending;
  // Maps each text written so far to its id. The keys are views of strings in the record, so
  // looking one up copies nothing, but a temporary string must not be passed to String.
  std::unordered_map<std::string_view, std::int32_t> _strings;
};

// --- decoding ---

// The members each class may have, and their indexes in those lists.
using Names = std::span<const std::string_view>;
const auto& RecordMembers = engine::MemberNamesOf<PlayerDataSerializable>();
namespace record {
// Each value is a position in RecordMembers, so the order here must match that list: Score is 3
// and must name its fourth entry. Object uses the number both to find the value and to name the
// member in messages, and nothing checks that the two agree.
enum : std::size_t {
  Name,
  Rank,
  Sex,
  Score,
  HairColor,
  HairColorID,
  SkinColor,
  SkinColorID,
  HairGirlColor,
  HairGirlColorID,
  SkinGirlColor,
  SkinGirlColorID,
  FirstStart,
  DoneAllLevels,
  InvertXControls,
  InvertYControls,
  ARMode,
  OrionUnlockedLevels,
  KalambiUnlockedLevels,
  TistiUnlockedLevels,
  CurrentLevel,
  NewOrionLevelUnlock,
  NewKalambiLevelUnlock,
  NewTistiLevelUnlock,
  CameraSensitivity,
  Volume,
  Collectibles,
  WorldDico,
  ScoreDico,
};
}  // namespace record
constexpr std::string_view EnumMembers[] = {EnumMember};
constexpr std::string_view ColorMembers[] = {"R", "G", "B"};
namespace color {
enum : std::size_t { R, G, B };
}
constexpr std::string_view CollectibleMembers[] = {"Name", "ID", "Owned"};
namespace collectible {
enum : std::size_t { Name, ID, Owned };
}
constexpr std::string_view ListMembers[] = {"_items", "_size", "_version"};
namespace list {
enum : std::size_t { Items, Size, Version };
}
// KeyValuePairs is the one member that may be absent here, since an empty dictionary is written
// without it; Binder::Dictionary asks Has before it reads it.
constexpr std::string_view DictionaryMembers[] = {"Version", "Comparer", "HashSize", "KeyValuePairs"};
namespace dictionary {
enum : std::size_t { Version, Comparer, HashSize, KeyValuePairs };
}
constexpr std::string_view PairMembers[] = {"key", "value"};
namespace pair {
enum : std::size_t { Key, Value };
}

// Ends the binding of a file at the first thing that does not fit. DecodeSave catches it and
// passes the text on as the error.
struct BindError {
  std::string Text;
};

// Turns a graph of nodes into a record by asking for each member by name and declared type. It
// keeps only a reference to the graph, which must outlive it; the strings in the finished record
// are copies.
class Binder {
 public:
  explicit Binder(const nrbf::Graph& graph) : _g(graph) {}

  // What Run read leniently.
  mutable std::vector<std::string> Warnings;

  Data Run() {
    const nrbf::Node& root = _g.RootNode();
    // The kind is tested first, so the class is asked only of a node that is a class.
    if (root.Kind != nrbf::NodeKind::Class || _g.ClassOf(root).Name != RecordClass) {
      throw BindError{"the file holds " + Describe(root) + ", not a " + RecordClass};
    }
    using namespace record;
    // The start of every path: it has no parent and its name is the class name, so messages begin
    // with PlayerDataSerializable. Making this object already refuses unknown and repeated
    // members.
    const Object o(*this, root, {nullptr, RecordClass}, RecordMembers);
    Data d;
    d.Name = o.String(Name);
    // The cast needs no check of its own, as Enum has already refused a number outside 0 to
    // RankCount - 1.
    d.Rank = static_cast<Data::PlayerRank>(o.Enum(Rank, RankClass, Data::RankCount));
    d.Sex = static_cast<Data::PlayerSex>(o.Enum(Sex, SexClass, Data::SexCount));
    d.Score = o.Int32(Score);
    d.HairColor = Color(o, HairColor);
    d.HairColorID = o.Int32(HairColorID);
    d.SkinColor = Color(o, SkinColor);
    d.SkinColorID = o.Int32(SkinColorID);
    d.HairGirlColor = Color(o, HairGirlColor);
    d.HairGirlColorID = o.Int32(HairGirlColorID);
    d.SkinGirlColor = Color(o, SkinGirlColor);
    d.SkinGirlColorID = o.Int32(SkinGirlColorID);
    d.FirstStart = o.Bool(FirstStart);
    d.DoneAllLevels = o.Bool(DoneAllLevels);
    d.InvertXControls = o.Bool(InvertXControls);
    d.InvertYControls = o.Bool(InvertYControls);
    d.ARMode = o.Bool(ARMode);
    d.OrionUnlockedLevels = o.Int32(OrionUnlockedLevels);
    d.KalambiUnlockedLevels = o.Int32(KalambiUnlockedLevels);
    d.TistiUnlockedLevels = o.Int32(TistiUnlockedLevels);
    d.CurrentLevel = o.Int32(CurrentLevel);
    d.NewOrionLevelUnlock = o.Bool(NewOrionLevelUnlock);
    d.NewKalambiLevelUnlock = o.Bool(NewKalambiLevelUnlock);
    d.NewTistiLevelUnlock = o.Bool(NewTistiLevelUnlock);
    d.CameraSensitivity = o.Single(CameraSensitivity);
    d.Volume = o.Single(Volume);
    // These three call the Binder's methods, not the indexes of the same names brought in from
    // record: class scope is searched before the names of a using directive. The methods
    // themselves write record:: in full to reach the indexes.
    Collectibles(o, d.Collectibles);
    WorldDico(o, d.WorldDico);
    ScoreDico(o, d.ScoreDico);
    return d;
  }

 private:
  class Object;

  // Where a value sits ("PlayerDataSerializable.Collectibles._items[3]"), spelled out only for
  // a message.
  struct Path {
    // Paths link to the object around them by address, so an outer Object must stay in place as
    // long as anything read from it is in use. Here each one is a local of the calling function.
    const Object* Parent;
    std::string_view Name;
    std::int64_t Index = -1;

    [[nodiscard]] std::string Text() const {
      std::string s = Parent != nullptr ? Parent->Where() + "." : std::string();
      s += Name;
      if (Index >= 0) s += "[" + std::to_string(Index) + "]";
      return s;
    }
    [[noreturn]] void Fail(const std::string& what) const { throw BindError{Text() + " " + what}; }
  };

  // For a class read as a list of member names: the member slot of each name, -1 when the
  // class has no such member. Worked out once per class and list, for the class's first object.
  struct Slots {
    std::uint32_t Class;
    // Lists of names are told apart by address, not by content. That works because every list
    // passed in is a single object that lives as long as the program.
    const std::string_view* Names;
    std::vector<int> Of;
  };

  const std::vector<int>& SlotsOf(const nrbf::Node& node, Names names, const Path& path) const {
    if (_byClass.empty()) _byClass.assign(_g.Classes.size(), nullptr);
    // This is a reference to the entry itself, so the assignment at the end fills the table. The
    // table gets its full size just above and does not grow later, which keeps the reference
    // valid.
    Slots*& first = _byClass[node.Class];
    // The usual case: a hundred collectibles of one class need the names matched once, and the
    // rest stop here. The loop after it serves a class that is read under a second list of names.
    if (first != nullptr && first->Names == names.data()) return first->Of;
    for (const Slots& s : _slots) {
      if (s.Class == node.Class && s.Names == names.data()) return s.Of;
    }
    const std::vector<MemberInfo>& members = _g.ClassOf(node).Members;
    // Maps the order of our names to the order in the file. If a class lists ID, Name, Owned and
    // is read as Name, ID, Owned, the result is 1, 0, 2. A name the class lacks stays -1 and
    // causes an error only when that member is asked for.
    std::vector<int> of(names.size(), -1);
    for (std::size_t i = 0; i < members.size(); ++i) {
      // Members mostly come in the order of the names.
      const std::size_t k =
          i < names.size() && members[i].Name == names[i]
              ? i
              : static_cast<std::size_t>(std::find(names.begin(), names.end(), members[i].Name) - names.begin());
      if (k == names.size()) path.Fail("has the unknown member " + std::string(members[i].Name));
      if (of[k] >= 0) path.Fail("has the member " + std::string(members[i].Name) + " twice");
      of[k] = static_cast<int>(i);
    }
    // Added only after all members have passed, so a class that fails leaves nothing half filled
    // behind.
    Slots& made = _slots.emplace_back(Slots{node.Class, names.data(), std::move(of)});
    if (first == nullptr) first = &made;
    return made.Of;
  }

  // A class node, its members reached by their index in the list of names it was read as.
  // Every member must be one of those names, each at most once; a missing one fails when read.
  class Object {
   public:
    // The initialisers run in the order the fields are declared, and _slots needs _path for its
    // error messages, so _path must stay declared before it.
    Object(const Binder& b, const nrbf::Node& node, Path path, Names names)
        : _b(b),
          _info(b._g.ClassOf(node)),
          _values(b._g.ValuesOf(node)),
          _path(path),
          _names(names),
          _slots(b.SlotsOf(node, names, _path)) {}

    [[nodiscard]] std::string Where() const { return _path.Text(); }
    [[noreturn]] void Fail(const std::string& what) const { _path.Fail(what); }
    // The path points back to this object and must not outlive it.
    [[nodiscard]] Path At(std::size_t member, std::int64_t index = -1) const { return {this, _names[member], index}; }

    [[nodiscard]] bool Has(std::size_t member) const { return _slots[member] >= 0; }

    [[nodiscard]] std::int32_t Int32(std::size_t member) const {
      return nrbf::AsInt32(Primitive(member, nrbf::PrimitiveType::Int32));
    }
    [[nodiscard]] bool Bool(std::size_t member) const {
      return Primitive(member, nrbf::PrimitiveType::Boolean).Bits != 0;
    }
    [[nodiscard]] float Single(std::size_t member) const {
      return nrbf::AsSingle(Primitive(member, nrbf::PrimitiveType::Single));
    }

    // A string member: absent for a null.
    [[nodiscard]] std::optional<std::string> String(std::size_t member) const {
      const auto [info, value] = Member(member);
      // The declared type is checked before the value, so a member of the wrong type is refused
      // even when it holds null.
      if (info.Type != BinaryType::String) Fail(Named(member) + " is declared " + TypeText(info) + ", not String");
      if (value.Kind == nrbf::ValueKind::Null) return std::nullopt;
      const nrbf::Node& node = _b._g.Nodes[value.Node];
      if (node.Kind != nrbf::NodeKind::String) Fail(Named(member) + " holds " + _b.Describe(node) + ", not a string");
      // Copies the text, so that the record does not depend on the graph.
      return std::string(node.Text);
    }

    // An object member: nullptr for a null.
    [[nodiscard]] const nrbf::Node* Node(std::size_t member) const {
      const auto [info, value] = Member(member);
      // Arrays pass here as well: the layouts declare _items as Class and KeyValuePairs as
      // SystemClass although both hold arrays. What the node really is gets checked by the caller.
      if (info.Type != BinaryType::Class && info.Type != BinaryType::SystemClass && info.Type != BinaryType::Object) {
        Fail(Named(member) + " is declared " + TypeText(info) + ", not an object");
      }
      if (value.Kind == nrbf::ValueKind::Null) return nullptr;
      return &_b._g.Nodes[value.Node];
    }

    // An object member that must be a class record (not null).
    [[nodiscard]] Object Class(std::size_t member, Names names) const {
      // Checks that the node is a class but not what it is called; its members, matched against
      // names, have to do. The list and the dictionaries are read this way, while ClassNode also
      // demands the exact class name.
      const nrbf::Node* node = Node(member);
      if (node == nullptr) Fail(Named(member) + " is null");
      if (node->Kind != nrbf::NodeKind::Class) Fail(Named(member) + " holds " + _b.Describe(*node) + ", not an object");
      return Object(_b, *node, At(member), names);
    }

    // An enumeration member: a record of class `className` whose value__ lies in 0 to count - 1.
    [[nodiscard]] std::int32_t Enum(std::size_t member, const char* className, int count) const {
      const nrbf::Node* node = Node(member);
      if (node == nullptr) Fail(Named(member) + " is null");
      return _b.EnumValue(*node, className, count, At(member));
    }

    // A member that must be an array (not null).
    [[nodiscard]] const nrbf::Node& Array(std::size_t member) const {
      const nrbf::Node* node = Node(member);
      if (node == nullptr) Fail(Named(member) + " is null");
      if (node->Kind != nrbf::NodeKind::Array) Fail(Named(member) + " holds " + _b.Describe(*node) + ", not an array");
      return *node;
    }

   private:
    [[nodiscard]] std::pair<const MemberInfo&, const nrbf::Value&> Member(std::size_t member) const {
      // The slot indexes both the class's member descriptions and the node's values, which run in
      // parallel. Every read of a member comes through here, so this is where a missing one is
      // reported.
      const int slot = _slots[member];
      if (slot < 0) Fail("has no member " + std::string(_names[member]));
      return {_info.Members[static_cast<std::size_t>(slot)], _values[static_cast<std::size_t>(slot)]};
    }

    [[nodiscard]] const nrbf::Value& Primitive(std::size_t member, nrbf::PrimitiveType type) const {
      const auto [info, value] = Member(member);
      // The type must match exactly and nothing is converted: a member declared as another integer
      // type is refused even if its value would fit.
      if (info.Type != BinaryType::Primitive || info.Primitive != type) {
        Fail(Named(member) + " is declared " + TypeText(info) + ", not " +
             std::string(nrbf::PrimitiveTypeName(static_cast<std::uint8_t>(type))));
      }
      return value;
    }

    [[nodiscard]] std::string Named(std::size_t member) const { return "member " + std::string(_names[member]); }

    static std::string TypeText(const MemberInfo& m) {
      if (m.Type == BinaryType::Primitive) {
        return std::string(nrbf::PrimitiveTypeName(static_cast<std::uint8_t>(m.Primitive)));
      }
      return std::string(nrbf::BinaryTypeName(static_cast<std::uint8_t>(m.Type)));
    }

    const Binder& _b;
    const ClassInfo& _info;
    std::span<const nrbf::Value> _values;
    Path _path;
    Names _names;
    const std::vector<int>& _slots;
  };

  // "a string", "an array", "an object of class X".
  [[nodiscard]] std::string Describe(const nrbf::Node& node) const {
    switch (node.Kind) {
      case nrbf::NodeKind::String:
        return "a string";
      case nrbf::NodeKind::Array:
        return "an array";
      case nrbf::NodeKind::Class:
        break;
    }
    return "an object of class " + std::string(_g.ClassOf(node).Name);
  }

  [[nodiscard]] Object ClassNode(const nrbf::Node& node, const char* className, Path path, Names names) const {
    if (node.Kind != nrbf::NodeKind::Class || _g.ClassOf(node).Name != className) {
      path.Fail("holds " + Describe(node) + ", not a " + className);
    }
    return Object(*this, node, path, names);
  }

  [[nodiscard]] std::int32_t EnumValue(const nrbf::Node& node, const char* className, int count, Path path) const {
    // Index 0 is value__, the only name in EnumMembers. The range check uses the object's own
    // path, so the message says which member holds the bad number.
    const Object e = ClassNode(node, className, path, EnumMembers);
    const std::int32_t v = e.Int32(0);
    if (v < 0 || v >= count) e.Fail("holds " + std::to_string(v) + ", which is not a " + className + " value");
    return v;
  }

  std::optional<SerializableColor> Color(const Object& o, std::size_t member) const {
    const nrbf::Node* node = o.Node(member);
    if (node == nullptr) return std::nullopt;
    const Object c = ClassNode(*node, ColorClass, o.At(member), ColorMembers);
    return SerializableColor(c.Single(color::R), c.Single(color::G), c.Single(color::B));
  }

  // An array's entries one by one, through its runs of nulls; nullptr for a null.
  struct Entries {
    // A run of nulls is stored as one value with a count, so stored values and array slots do not
    // match one to one. With A, a run of 3 nulls and B stored, five calls of Next give A, three
    // times nullptr, then B. There is no check for the end: callers stop at the array's length.
    const nrbf::Graph& G;
    std::span<const nrbf::Value> Values;
    std::size_t Slot = 0;
    std::uint32_t IntoRun = 0;

    const nrbf::Node* Next() {
      const nrbf::Value& v = Values[Slot];
      if (v.Kind == nrbf::ValueKind::Null) {
        if (++IntoRun == v.NullCount) ++Slot, IntoRun = 0;
        return nullptr;
      }
      ++Slot;
      return &G.Nodes[v.Node];
    }
  };

  // An older writer of the record may leave a collection null: it reads as an empty one.
  [[nodiscard]] bool NullCollection(const Object& o, std::size_t member) const {
    // Only a null is forgiven: Node still fails if the member is missing or declared as something
    // other than an object. The index must be one of the record's own, because the warning looks
    // its name up in RecordMembers.
    if (o.Node(member) != nullptr) return false;
    Warnings.push_back(std::string(RecordClass) + "." + std::string(RecordMembers[member]) +
                       " is null; it is read as empty");
    return true;
  }

  void Collectibles(const Object& o, std::vector<CollectibleSerializable>& out) const {
    if (NullCollection(o, record::Collectibles)) return;
    const Object list = o.Class(record::Collectibles, ListMembers);
    const nrbf::Node& items = list.Array(list::Items);
    const std::int32_t size = list.Int32(list::Size);
    (void)list.Int32(list::Version);
    // The array may be longer than the size, since a list keeps spare capacity. Slots past the
    // size are never looked at.
    if (size < 0 || size > items.Length) {
      list.Fail("has _size " + std::to_string(size) + " for " + std::to_string(items.Length) + " items");
    }
    // ValueCount counts a run of nulls once, so it can be far below the array's length. If the
    // size is larger than it, a null must lie among the first entries and the loop fails there, so
    // reserving more would be pointless.
    out.reserve(std::min<std::size_t>(static_cast<std::size_t>(size), items.ValueCount));
    Entries entries{_g, _g.ValuesOf(items)};
    for (std::int32_t i = 0; i < size; ++i) {
      const Path where = list.At(list::Items, i);
      const nrbf::Node* node = entries.Next();
      if (node == nullptr) where.Fail("is null");
      const Object c = ClassNode(*node, CollectibleClass, where, CollectibleMembers);
      out.emplace_back(c.String(collectible::Name), c.Int32(collectible::ID), c.Bool(collectible::Owned));
    }
  }

  // Calls `pair(pair object, its int value)` for each entry of a dictionary member.
  template <class Pair>
  void Dictionary(const Object& o, std::size_t member, Pair&& pair) const {
    if (NullCollection(o, member)) return;
    const Object dico = o.Class(member, DictionaryMembers);
    (void)dico.Int32(dictionary::Version);
    (void)dico.Node(dictionary::Comparer);  // which comparer the runtime used is no business of ours
    const std::int32_t hashSize = dico.Int32(dictionary::HashSize);
    if (hashSize < 0) dico.Fail("has the negative HashSize " + std::to_string(hashSize));
    // Without pairs the dictionary is empty, whether the member is absent or null, but then the
    // hash size must be 0. This is the form Encoder::Dictionary writes for a count of 0.
    if (!dico.Has(dictionary::KeyValuePairs)) {
      if (hashSize != 0) dico.Fail("has a HashSize but no KeyValuePairs");
      return;
    }
    const nrbf::Node* pairs = dico.Node(dictionary::KeyValuePairs);
    if (pairs == nullptr) {
      if (hashSize != 0) dico.Fail("has a HashSize but null KeyValuePairs");
      return;
    }
    if (pairs->Kind != nrbf::NodeKind::Array) {
      dico.Fail("has KeyValuePairs that are " + Describe(*pairs) + ", not an array");
    }
    Entries entries{_g, _g.ValuesOf(*pairs)};
    // The number of entries is the length of the array; Version and HashSize are not compared with
    // it. A null among the pairs is an error, as this array has no spare slots.
    for (std::int32_t i = 0; i < pairs->Length; ++i) {
      const Path where = dico.At(dictionary::KeyValuePairs, i);
      const nrbf::Node* node = entries.Next();
      if (node == nullptr) where.Fail("is null");
      if (node->Kind != nrbf::NodeKind::Class) where.Fail("holds " + Describe(*node) + ", not a pair");
      // The pair's long generic class name is not checked; it only has to have the members key and
      // value. The value is read before the callback runs, so a bad value is reported ahead of a
      // bad key.
      const Object p(*this, *node, where, PairMembers);
      pair(p, p.Int32(pair::Value));
    }
  }

  void WorldDico(const Object& o, std::map<Data::WorldsName, std::int32_t>& out) const {
    Dictionary(o, record::WorldDico, [&](const Object& p, std::int32_t value) {
      const nrbf::Node* key = p.Node(pair::Key);
      if (key == nullptr) p.Fail("has a null key");
      const auto world = static_cast<Data::WorldsName>(EnumValue(*key, WorldClass, Data::WorldCount, p.At(pair::Key)));
      // With emplace the first entry stays and the repeat is noticed; assigning with [] would let
      // the last one win silently.
      if (!out.emplace(world, value).second) p.Fail("repeats the key " + std::string(EnumName(world)));
    });
  }

  void ScoreDico(const Object& o, std::map<std::string, std::int32_t, std::less<>>& out) const {
    Dictionary(o, record::ScoreDico, [&](const Object& p, std::int32_t value) {
      std::optional<std::string> key = p.String(pair::Key);
      if (!key) p.Fail("has a null key");
      const auto [it, added] = out.emplace(std::move(*key), value);
      // The message takes the text from the entry already in the map, because key may have been
      // moved from even though nothing was added.
      if (!added) p.Fail("repeats the key \"" + it->first + "\"");
    });
  }

  const nrbf::Graph& _g;
  mutable std::deque<Slots> _slots;      // a deque: the Objects keep references into it
  mutable std::vector<Slots*> _byClass;  // the first of _slots for each class
};

}  // namespace

// The temporary Encoder lives until the end of this statement, so the reference it keeps to data
// is valid throughout.
std::string EncodeSave(const PlayerDataSerializable& data) { return Encoder(data).Run(); }

SaveFileFormat::Decoded DecodeSave(std::string_view bytes) {
  SaveFileFormat::Decoded result;
  nrbf::ReadLimits limits;
  limits.MaxBytes = SaveFileFormat::MaxBytes;
  nrbf::ReadResult read = nrbf::Read(bytes, limits);
  // If the bytes cannot be read as a graph, the reader's message goes out unchanged and binding is
  // not tried.
  if (!read.Graph) {
    result.Error = std::move(read.Error);
    return result;
  }
  try {
    Binder binder(*read.Graph);
    // Data and Warnings are set only once Run has returned. After a failure the result holds the
    // error alone; warnings gathered before it are dropped with the Binder.
    result.Data = binder.Run();
    result.Warnings = std::move(binder.Warnings);
  } catch (const BindError& e) {
    result.Error = e.Text;
  } catch (const std::bad_alloc&) {
    result.Error = "out of memory";
  }
  return result;
}

}  // namespace padvinder::legacy
