#pragma once
// The record, type and primitive codes of the .NET Remoting Binary Format ([MS-NRBF]), the format
// that the .NET runtime's BinaryFormatter writes. Only the codes our save files can use are named
// where that is enough; the rest are listed so that messages can name what a stream holds.

#include <cstdint>
#include <string>
#include <string_view>

namespace nrbf {

enum class RecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

// How a member's value is stored (the member type information of a class record).
enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

enum class BinaryArrayType : std::uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

// Names for messages ("ClassWithId", "Int32"); "unknown" for a code the format does not define.
[[nodiscard]] std::string_view RecordTypeName(std::uint8_t code);
[[nodiscard]] std::string_view BinaryTypeName(std::uint8_t code);
[[nodiscard]] std::string_view PrimitiveTypeName(std::uint8_t code);

// Bytes of a primitive of fixed size, 0 for those of variable size (Char, Decimal, String) and
// for codes the format does not define.
[[nodiscard]] int PrimitiveSize(PrimitiveType type);

// True when `text` is well-formed UTF-8: no overlong forms, surrogates or code points past
// U+10FFFF (every string that a .NET writer encodes is).
[[nodiscard]] bool IsUtf8(std::string_view text);
// `text` with each byte that does not start a well-formed sequence replaced by U+FFFD.
[[nodiscard]] std::string ToUtf8(std::string_view text);

// The qualified name of the runtime's own library, as type names carry it.
inline constexpr std::string_view CoreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

}  // namespace nrbf
