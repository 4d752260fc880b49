#pragma once
// A strict, bounded reader of [MS-NRBF] streams: it turns the bytes into a graph of plain records
// (classes with their member values, strings, single-dimension arrays) and never builds anything
// that a type name asks for. Mapping the graph onto the game's classes is the caller's work.
//
// It reads the record types that a BinaryFormatter writes for classes, strings, lists and
// dictionaries: the stream header, libraries, class records with member types (and ClassWithId
// reusing them), strings, single-dimension arrays of objects, member references, nulls and runs
// of nulls, and the end record. Anything else (other record types, multi-dimensional arrays,
// method calls) is refused with a message that names it. Every count and length is checked
// against the bytes left, references must name an object of the stream, inline nesting is
// bounded, and an object graph with a cycle is refused, so a damaged or hostile input costs at
// most time and memory in proportion to its size.
//
// The graph's names and strings are views of the bytes read: keep those alive while using it.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "progression/nrbf/nrbf_format.h"

namespace nrbf {

struct MemberInfo {
  std::string_view Name;
  BinaryType Type = BinaryType::Primitive;
  PrimitiveType Primitive = PrimitiveType::Int32;  // for Primitive and PrimitiveArray
  std::string_view ClassName;                      // for SystemClass and Class
  std::int32_t LibraryId = 0;                      // for Class
};

struct ClassInfo {
  std::string_view Name;
  bool System = false;         // a class of the runtime's own library (no library record)
  std::int32_t LibraryId = 0;  // otherwise, the library record it names
  std::vector<MemberInfo> Members;
};

enum class ValueKind : std::uint8_t { Null, Primitive, Object };

// A member value or an array entry.
struct Value {
  ValueKind Kind = ValueKind::Null;
  PrimitiveType Primitive = PrimitiveType::Int32;  // Primitive: its type
  std::uint64_t Bits = 0;                          // Primitive: its little-endian bytes
  std::uint32_t Node = 0;                          // Object: index in Graph::Nodes
  std::uint32_t NullCount = 1;                     // Null: how many entries (runs only in arrays)
};

enum class NodeKind : std::uint8_t { Class, String, Array };

// An object record of the stream.
struct Node {
  NodeKind Kind = NodeKind::Class;
  std::int32_t Id = 0;
  std::uint32_t Class = 0;       // Class: index in Graph::Classes
  std::string_view Text;         // String
  std::uint32_t FirstValue = 0;  // Class: one value per member, in member order; Array: the
  std::uint32_t ValueCount = 0;  // entries. Both in Graph::Values.
  std::int32_t Length = 0;       // Array: number of entries (null runs count each null)
  MemberInfo Element;            // Array: the element type (Name unused)
};

struct Graph {
  std::vector<Node> Nodes;
  std::vector<Value> Values;
  std::vector<ClassInfo> Classes;
  std::map<std::int32_t, std::string_view> Libraries;
  std::uint32_t Root = 0;  // index in Nodes

  [[nodiscard]] const Node& RootNode() const { return Nodes[Root]; }
  [[nodiscard]] const ClassInfo& ClassOf(const Node& node) const { return Classes[node.Class]; }
  [[nodiscard]] std::span<const Value> ValuesOf(const Node& node) const {
    return {Values.data() + node.FirstValue, node.ValueCount};
  }
};

struct ReadResult {
  std::optional<nrbf::Graph> Graph;
  std::string Error;  // why it failed, with the byte offset; empty on success
};

struct ReadLimits {
  std::size_t MaxBytes = 16u << 20;  // longer inputs are refused unread
  int MaxDepth = 32;                 // records nested inline in other records
};

[[nodiscard]] ReadResult Read(std::string_view bytes, ReadLimits limits = {});

// Reading helpers for a primitive value's bits.
[[nodiscard]] inline std::int32_t AsInt32(const Value& v) { return static_cast<std::int32_t>(v.Bits); }
[[nodiscard]] float AsSingle(const Value& v);

}  // namespace nrbf
