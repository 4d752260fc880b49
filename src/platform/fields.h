#pragma once
// Component fields by name. Each component declares its fields once:
//
//   void Fields(FieldVisitor& f) override {
//     f("MoveSpeed", MoveSpeed);
//     f("Target", Target);        // GameObject*, Transform*, a component pointer or a Ref
//   }
//
// The same declaration reads scene files and templates, writes copies, and lists names for
// diagnostics. How a field type maps to JSON is FieldCodec<T>; other headers add codecs for
// their own types by specialising it:
//   static void Read(T& f, const Json& j, FieldReadContext& c);
//   static void WriteTo(const T& f, Json& out, FieldWriteContext& c);
// defined out of line where platform/json.h is included, so that a component's file needs only
// the JSON library's names (platform/json_fwd.h). WriteByValue adds the Write that returns the
// document. (A codec with only that Write still works, from files that include platform/json.h.)

#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/curve.h"
#include "platform/json_fwd.h"
#include "platform/math.h"

namespace engine {

class Component;
class GameObject;
class ObjectTemplate;
class Resources;
class Transform;
class World;

// A field value that cannot be read; the loader adds the file and object path.
class FieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What reading a field may need: deferred object references and resources.
class FieldReadContext {
 public:
  virtual ~FieldReadContext() = default;
  // Resolves `path` once every object of the scene or template exists; `assign` gets the object
  // (nullptr for a JSON null). An unknown path is a load error.
  virtual void ResolveObject(std::string path, std::function<void(GameObject*)> assign) = 0;
  [[nodiscard]] virtual Resources& GetResources() = 0;
  // Logs a fault the load goes on without (a missing optional asset), naming the file and object.
  virtual void Warn(const std::string& what) = 0;
};

// What writing a field may need: the path of a referenced object.
class FieldWriteContext {
 public:
  virtual ~FieldWriteContext() = default;
  [[nodiscard]] virtual Json PathOf(const GameObject* object) = 0;
};

template <class T, class Enable = void>
struct FieldCodec;  // not defined: a field of a type without a codec does not compile

// Names for an enumeration, so scene files may write "walkable" instead of 0. Specialise:
//   template <> struct EnumNames<PointTypeName> { static constexpr const char* Names[] = {...}; };
// Names[i] is the name of value i.
template <class E>
struct EnumNames {};

// The name of an enumeration value, or its decimal number when it has none (log lines, files).
template <class E>
[[nodiscard]] std::string EnumName(E value) {
  const auto number = static_cast<std::int64_t>(value);
  const auto& names = EnumNames<E>::Names;
  return number >= 0 && static_cast<std::size_t>(number) < std::size(names) ? std::string(names[number])
                                                                            : std::to_string(number);
}

// The value of a name, or nothing for a name the enumeration does not have.
template <class E>
[[nodiscard]] std::optional<E> EnumFromName(std::string_view name) {
  const auto& names = EnumNames<E>::Names;
  for (std::size_t i = 0; i < std::size(names); ++i) {
    if (name == names[i]) return static_cast<E>(i);
  }
  return std::nullopt;
}

namespace detail {
// One field's value read and written without its type, so the field layer's code is compiled once
// (in the engine) rather than in every component's file.
using ReadField = void (*)(void* field, const Json& in, FieldReadContext& context);
using WriteField = void (*)(const void* field, Json& out, FieldWriteContext& context);

// A codec that writes into a given document: it needs only the JSON library's names. A codec
// with only a Write that returns the document is called from code that includes platform/json.h.
template <class T>
concept WritesInPlace = requires(const T& f, Json& out, FieldWriteContext& c) {
  FieldCodec<T>::WriteTo(f, out, c);
};

template <class T>
void ReadAs(void* field, const Json& in, FieldReadContext& context) {
  FieldCodec<T>::Read(*static_cast<T*>(field), in, context);
}

template <class T>
void WriteAs(const void* field, Json& out, FieldWriteContext& context) {
  if constexpr (WritesInPlace<T>) {
    FieldCodec<T>::WriteTo(*static_cast<const T*>(field), out, context);
  } else {
    out = FieldCodec<T>::Write(*static_cast<const T*>(field), context);
  }
}
}  // namespace detail

class FieldVisitor {
 public:
  enum class Mode { Read, Write, List };

  static FieldVisitor Reader(const Json& in, FieldReadContext& context) {
    return FieldVisitor(Mode::Read, &in, nullptr, &context, nullptr);
  }
  // The visitor keeps a pointer to the document: never one that dies at the end of the statement.
  static FieldVisitor Reader(const Json&& in, FieldReadContext& context) = delete;
  static FieldVisitor Writer(Json& out, FieldWriteContext& context) {
    return FieldVisitor(Mode::Write, nullptr, &out, nullptr, &context);
  }
  static FieldVisitor Lister() { return FieldVisitor(Mode::List, nullptr, nullptr, nullptr, nullptr); }

  template <class T>
  void operator()(const char* name, T& field) {
    Visit(name, &field, &detail::ReadAs<T>, &detail::WriteAs<T>);
  }

  [[nodiscard]] Mode GetMode() const { return _mode; }
  // The names visited so far, in declaration order.
  [[nodiscard]] const std::vector<std::string>& Names() const { return _names; }

 private:
  FieldVisitor(Mode mode, const Json* in, Json* out, FieldReadContext* read, FieldWriteContext* write)
      : _mode(mode), _in(in), _out(out), _read(read), _write(write) {}

  void Visit(const char* name, void* field, detail::ReadField read, detail::WriteField write);

  Mode _mode;
  const Json* _in;
  Json* _out;
  FieldReadContext* _read;
  FieldWriteContext* _write;
  std::vector<std::string> _names;
};

// The Write that returns the document, for code that builds documents itself (it includes
// platform/json.h), over a codec's WriteTo.
template <class Codec, class T>
struct WriteByValue {
  template <class J = Json>
  static J Write(const T& f, FieldWriteContext& c) {
    J out;
    Codec::WriteTo(f, out, c);
    return out;
  }
};

// --- plain records ---

// A plain record lists its members once, in order, and every format it is kept in (scene files,
// the save file and its JSON form) is read and written from that one list:
//   struct Point {
//     float X = 0, Y = 0;
//     static constexpr std::string_view RecordName = "Point";
//     template <class Self, class Visit> static void Members(Self& p, Visit&& visit) {
//       visit("X", p.X);
//       visit("Y", p.Y);
//     }
//   };
template <class R>
concept MemberRecord = requires {
  std::string_view(R::RecordName);
};

// Calls visit(name, member) for each member of `record` in order; the members are const for a
// const record.
template <class R, class Visit>
void VisitMembers(R& record, Visit&& visit) {
  std::remove_const_t<R>::Members(record, visit);
}

// The names of a record's members, in order (the same list for the whole run).
template <MemberRecord R>
[[nodiscard]] const std::vector<std::string_view>& MemberNamesOf() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> list;
    R record{};
    VisitMembers(record, [&](std::string_view name, auto&) { list.push_back(name); });
    return list;
  }();
  return names;
}

namespace detail {
using VisitFields = void (*)(void* record, FieldVisitor& visitor);
// A JSON object of the fields `fields` visits; an unknown name is an error.
void ReadRecord(void* record, VisitFields fields, const Json& j, FieldReadContext& c);
void WriteRecord(void* record, VisitFields fields, Json& out, FieldWriteContext& c);
}  // namespace detail

// Scene-file fields of a plain record that declares its fields the way components do, with a
// Fields(FieldVisitor&) member: a JSON object of those fields, an unknown name being an error.
//   template <> struct engine::FieldCodec<Particles> : engine::RecordFieldCodec<Particles> {};
template <class Record>
struct RecordFieldCodec : WriteByValue<RecordFieldCodec<Record>, Record> {
  static void Read(Record& f, const Json& j, FieldReadContext& c) { detail::ReadRecord(&f, &VisitOf, j, c); }
  static void WriteTo(const Record& f, Json& out, FieldWriteContext& c) {
    detail::WriteRecord(const_cast<Record*>(&f), &VisitOf, out, c);  // a writer only reads the fields it visits
  }

 private:
  static void VisitOf(void* record, FieldVisitor& visitor) { static_cast<Record*>(record)->Fields(visitor); }
};

// --- codecs of the engine's own types ---

// Numbers of every arithmetic type but bool (compiled once, in the engine, for each type).
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>>
    : WriteByValue<FieldCodec<T>, T> {
  static void Read(T& f, const Json& j, FieldReadContext&);
  static void WriteTo(const T& f, Json& out, FieldWriteContext&);
};

template <>
struct FieldCodec<bool> : WriteByValue<FieldCodec<bool>, bool> {
  static void Read(bool& f, const Json& j, FieldReadContext&);
  static void WriteTo(const bool& f, Json& out, FieldWriteContext&);
};

template <>
struct FieldCodec<std::string> : WriteByValue<FieldCodec<std::string>, std::string> {
  static void Read(std::string& f, const Json& j, FieldReadContext&);
  static void WriteTo(const std::string& f, Json& out, FieldWriteContext&);
};

template <>
struct FieldCodec<Vector2> : WriteByValue<FieldCodec<Vector2>, Vector2> {
  static void Read(Vector2& f, const Json& j, FieldReadContext&);
  static void WriteTo(const Vector2& f, Json& out, FieldWriteContext&);
};

template <>
struct FieldCodec<Vector3> : WriteByValue<FieldCodec<Vector3>, Vector3> {
  static void Read(Vector3& f, const Json& j, FieldReadContext&);
  static void WriteTo(const Vector3& f, Json& out, FieldWriteContext&);
};

// Quaternions as Euler angles in degrees [x, y, z], or [x, y, z, w].
template <>
struct FieldCodec<Quaternion> : WriteByValue<FieldCodec<Quaternion>, Quaternion> {
  static void Read(Quaternion& f, const Json& j, FieldReadContext&);
  static void WriteTo(const Quaternion& f, Json& out, FieldWriteContext&);
};

// Colours as [r, g, b] or [r, g, b, a] in 0-1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> : WriteByValue<FieldCodec<Color>, Color> {
  static void Read(Color& f, const Json& j, FieldReadContext&);
  static void WriteTo(const Color& f, Json& out, FieldWriteContext&);
};

// Curves as {"keys": [[time, value, inTangent, outTangent], ...]}, {"linear": [t0, v0, t1, v1]}
// or {"easeInOut": [t0, v0, t1, v1]}.
template <>
struct FieldCodec<AnimationCurve> : WriteByValue<FieldCodec<AnimationCurve>, AnimationCurve> {
  static void Read(AnimationCurve& f, const Json& j, FieldReadContext&);
  static void WriteTo(const AnimationCurve& f, Json& out, FieldWriteContext&);
};

namespace detail {
// An enumeration value: a JSON integer, or one of `names` (its index) when `names` is not null.
[[nodiscard]] std::int64_t ReadEnum(const Json& j, const char* const* names, std::size_t count);
}  // namespace detail

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : WriteByValue<FieldCodec<E>, E> {
  using Number = std::underlying_type_t<E>;
  static void Read(E& f, const Json& j, FieldReadContext&) {
    if constexpr (requires { EnumNames<E>::Names; }) {
      f = static_cast<E>(static_cast<Number>(detail::ReadEnum(j, EnumNames<E>::Names, std::size(EnumNames<E>::Names))));
    } else {
      f = static_cast<E>(static_cast<Number>(detail::ReadEnum(j, nullptr, 0)));
    }
  }
  static void WriteTo(const E& f, Json& out, FieldWriteContext& c) {
    FieldCodec<Number>::WriteTo(static_cast<Number>(f), out, c);
  }
};

namespace detail {
// A JSON list into a list that `resize` clears and sizes (returning its first item), item by item
// `stride` bytes apart; and the other way round.
void ReadList(const Json& j, FieldReadContext& c, void* list, void* (*resize)(void* list, std::size_t count),
              std::size_t stride, ReadField read);
void WriteList(Json& out, FieldWriteContext& c, const void* first, std::size_t count, std::size_t stride,
               WriteField write);
}  // namespace detail

template <class T>
struct FieldCodec<std::vector<T>> : WriteByValue<FieldCodec<std::vector<T>>, std::vector<T>> {
  static void Read(std::vector<T>& f, const Json& j, FieldReadContext& c) {
    detail::ReadList(j, c, &f, &Resize, sizeof(T), &detail::ReadAs<T>);
  }
  static void WriteTo(const std::vector<T>& f, Json& out, FieldWriteContext& c) {
    detail::WriteList(out, c, f.data(), f.size(), sizeof(T), &detail::WriteAs<T>);
  }

 private:
  static void* Resize(void* list, std::size_t count) {
    auto& items = *static_cast<std::vector<T>*>(list);
    items.clear();
    items.resize(count);  // element addresses stay put: deferred references point into them
    return items.data();
  }
};

namespace detail {
// The object path a reference holds, or nothing for null.
[[nodiscard]] std::optional<std::string> ReferencePath(const Json& j);
// The path of `object`, or null for none.
void WriteReference(const GameObject* object, Json& out, FieldWriteContext& c);
}  // namespace detail

// A reference to an object or one of its components, by path in the scene or template.
// (Transform* references name the object whose transform it is.)

template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T> || std::is_same_v<T, GameObject> ||
                                       std::is_same_v<T, Transform>>> : WriteByValue<FieldCodec<T*>, T*> {
  static void Read(T*& f, const Json& j, FieldReadContext& c) {
    std::optional<std::string> path = detail::ReferencePath(j);
    if (!path) {
      f = nullptr;
      return;
    }
    T** target = &f;
    c.ResolveObject(std::move(*path), [target](GameObject* o) { *target = Referenced(o); });
  }
  // What a reference to `o` points at.
  static T* Referenced(GameObject* o) {
    if constexpr (std::is_same_v<T, GameObject>) {
      return o;
    } else if constexpr (std::is_same_v<T, Transform>) {
      return o != nullptr ? &o->GetTransform() : nullptr;
    } else {
      T* found = o != nullptr ? o->template GetComponent<T>() : nullptr;
      if (o != nullptr && found == nullptr) throw FieldError("the object has no such component");
      return found;
    }
  }
  static void WriteTo(T* const& f, Json& out, FieldWriteContext& c) {
    if constexpr (std::is_same_v<T, GameObject>) {
      detail::WriteReference(f, out, c);
    } else if constexpr (std::is_same_v<T, Transform>) {
      detail::WriteReference(f != nullptr ? &f->Owner() : nullptr, out, c);
    } else {
      detail::WriteReference(f != nullptr ? &f->GetGameObject() : nullptr, out, c);
    }
  }
};

// A handle to an object or a component reads and writes as the reference it holds.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T> || std::is_same_v<T, GameObject>>>
    : WriteByValue<FieldCodec<Ref<T>>, Ref<T>> {
  static void Read(Ref<T>& f, const Json& j, FieldReadContext& c) {
    std::optional<std::string> path = detail::ReferencePath(j);
    if (!path) {
      f = Ref<T>();
      return;
    }
    Ref<T>* target = &f;
    c.ResolveObject(std::move(*path), [target](GameObject* o) { *target = FieldCodec<T*>::Referenced(o); });
  }
  static void WriteTo(const Ref<T>& f, Json& out, FieldWriteContext& c) { FieldCodec<T*>::WriteTo(f.Get(), out, c); }
};

}  // namespace engine
