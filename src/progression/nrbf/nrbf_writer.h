#pragma once
// Writes [MS-NRBF] records, the way the .NET BinaryFormatter lays them out. The caller decides
// the graph and the object ids; the writer takes care of the byte forms, of declaring each class
// once (later objects of the class are written as ClassWithId), and of runs of nulls in arrays.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "progression/nrbf/nrbf_reader.h"

namespace nrbf {

// A class whose record bytes after the object id (name, members, their types, library) are
// worked out once, for writers that use the same classes over and over.
struct PreparedClass {
  PreparedClass() = default;
  explicit PreparedClass(ClassInfo info);

  ClassInfo Info;
  std::string Tail;
};

class Writer {
 public:
  explicit Writer(std::size_t capacity = 256) { _out.resize(capacity); }

  // The bytes written; the writer is empty afterwards.
  [[nodiscard]] std::string Take();

  void Header(std::int32_t rootId);
  void Library(std::int32_t id, std::string_view name);
  // The record that opens an object of `info`: the full class record the first time this
  // ClassInfo (by identity) is written, a ClassWithId naming that first object afterwards.
  // The member values follow, written by the caller in member order.
  void BeginObject(std::int32_t id, const ClassInfo& info);
  void BeginObject(std::int32_t id, const PreparedClass& prepared);
  void String(std::int32_t id, std::string_view text);
  void Reference(std::int32_t id);
  void Null();
  // `count` null array entries, in the shortest form (nothing for 0).
  void Nulls(std::int64_t count);
  // A single-dimension array of `length` entries of `element`'s type; the entries follow.
  void BeginArray(std::int32_t id, std::int32_t length, const MemberInfo& element);
  void End();

  void Int32(std::int32_t v);
  void Boolean(bool v);
  void Single(float v);

 private:
  // Room for `n` more bytes at the end; the caller fills all of it.
  char* Room(std::size_t n) {
    if (_size + n > _out.size()) _out.resize(std::max(2 * _out.size(), _size + n));
    char* p = _out.data() + _size;
    _size += n;
    return p;
  }
  void Byte(std::uint8_t v) { *Room(1) = static_cast<char>(v); }
  void Text(std::string_view text);
  void TypeInfo(const MemberInfo& m);
  void ClassTail(const ClassInfo& info);
  // Writes a ClassWithId when `info` was written before; otherwise the record's type and id,
  // and false: the caller writes the rest.
  bool Declared(std::int32_t id, const ClassInfo& info);

  friend struct PreparedClass;

  std::string _out;  // the bytes written, then spare room
  std::size_t _size = 0;
  std::vector<std::pair<const ClassInfo*, std::int32_t>> _declared;
};

}  // namespace nrbf
