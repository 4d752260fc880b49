/*
 * Appends binary records to a buffer that is kept longer than its contents, so that most small
 * writes only move the end mark `_size`; Take cuts off the spare part and hands the bytes over.
 * Records are written in the order of the calls: after BeginObject or BeginArray the caller
 * supplies the values itself. Class descriptions go through Declared, which decides between a full
 * record and a short one that names an earlier object of the class.
 */
#include "progression/nrbf/nrbf_writer.h"

#include <cstring>

namespace nrbf {

std::string Writer::Take() {
  _out.resize(_size);
  _size = 0;
  return std::move(_out);
}

void Writer::Int32(std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  char* p = Room(4);
  p[0] = static_cast<char>(u);
  p[1] = static_cast<char>(u >> 8);
  p[2] = static_cast<char>(u >> 16);
  p[3] = static_cast<char>(u >> 24);
}

void Writer::Boolean(bool v) { Byte(v ? 1 : 0); }

void Writer::Single(float v) {
  std::uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  Int32(static_cast<std::int32_t>(bits));
}

// A length prefix of seven bits per byte, lowest bits first, the high bit set while more follow,
// then the raw bytes. A length of 300 is written as 0xAC 0x02.
void Writer::Text(std::string_view text) {
  auto length = static_cast<std::uint32_t>(text.size());
  while (length >= 0x80) {
    Byte(static_cast<std::uint8_t>(length | 0x80));
    length >>= 7;
  }
  Byte(static_cast<std::uint8_t>(length));
  // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
  if (!text.empty()) std::memcpy(Room(text.size()), text.data(), text.size());
}

void Writer::Header(std::int32_t rootId) {
  Byte(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
  Int32(rootId);
  Int32(-1);
  Int32(1);
  Int32(0);
}

void Writer::Library(std::int32_t id, std::string_view name) {
  Byte(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
  Int32(id);
  Text(name);
}

void Writer::TypeInfo(const MemberInfo& m) {
  switch (m.Type) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
      Byte(static_cast<std::uint8_t>(m.Primitive));
      break;
    case BinaryType::SystemClass:
      Text(m.ClassName);
      break;
    case BinaryType::Class:
      Text(m.ClassName);
      Int32(m.LibraryId);
      break;
    case BinaryType::String:
    case BinaryType::Object:
    case BinaryType::ObjectArray:
    case BinaryType::StringArray:
      break;
  }
}

// The match is by address, so a ClassInfo has to stay alive and in place while the writer uses it;
// an equal copy is declared again in full.
bool Writer::Declared(std::int32_t id, const ClassInfo& info) {
  for (const auto& [declared, firstId] : _declared) {
    if (declared == &info) {
      Byte(static_cast<std::uint8_t>(RecordType::ClassWithId));
      Int32(id);
      Int32(firstId);
      return true;
    }
  }
  _declared.emplace_back(&info, id);
  Byte(static_cast<std::uint8_t>(info.System ? RecordType::SystemClassWithMembersAndTypes
                                             : RecordType::ClassWithMembersAndTypes));
  Int32(id);
  return false;
}

void Writer::ClassTail(const ClassInfo& info) {
  Text(info.Name);
  Int32(static_cast<std::int32_t>(info.Members.size()));
  // Three separate passes, because the format groups all names, then all type bytes, then the
  // extra type details, rather than member by member.
  for (const MemberInfo& m : info.Members) Text(m.Name);
  for (const MemberInfo& m : info.Members) Byte(static_cast<std::uint8_t>(m.Type));
  for (const MemberInfo& m : info.Members) TypeInfo(m);
  if (!info.System) Int32(info.LibraryId);
}

void Writer::BeginObject(std::int32_t id, const ClassInfo& info) {
  if (!Declared(id, info)) ClassTail(info);
}

void Writer::BeginObject(std::int32_t id, const PreparedClass& prepared) {
  if (!Declared(id, prepared.Info)) std::memcpy(Room(prepared.Tail.size()), prepared.Tail.data(), prepared.Tail.size());
}

PreparedClass::PreparedClass(ClassInfo info) : Info(std::move(info)) {
  Writer w;
  // Built from the member `Info`, as the parameter has already been moved from.
  w.ClassTail(Info);
  Tail = w.Take();
}

void Writer::String(std::int32_t id, std::string_view text) {
  Byte(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
  Int32(id);
  Text(text);
}

void Writer::Reference(std::int32_t id) {
  Byte(static_cast<std::uint8_t>(RecordType::MemberReference));
  Int32(id);
}

void Writer::Null() { Byte(static_cast<std::uint8_t>(RecordType::ObjectNull)); }

void Writer::Nulls(std::int64_t count) {
  if (count <= 0) return;
  if (count == 1) {
    Null();
  } else if (count < 256) {
    // The count fits one byte up to 255, so 255 nulls take two bytes and 256 take five.
    Byte(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256));
    Byte(static_cast<std::uint8_t>(count));
  } else {
    Byte(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple));
    Int32(static_cast<std::int32_t>(count));
  }
}

void Writer::BeginArray(std::int32_t id, std::int32_t length, const MemberInfo& element) {
  Byte(static_cast<std::uint8_t>(RecordType::BinaryArray));
  Int32(id);
  Byte(static_cast<std::uint8_t>(BinaryArrayType::Single));
  Int32(1);
  Int32(length);
  Byte(static_cast<std::uint8_t>(element.Type));
  TypeInfo(element);
}

void Writer::End() { Byte(static_cast<std::uint8_t>(RecordType::MessageEnd)); }

}  // namespace nrbf
