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
// their own types by specialising it.

#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/component.h"
#include "platform/curve.h"
#include "platform/json.h"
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

class FieldVisitor {
 public:
  enum class Mode { Read, Write, List };

  static FieldVisitor Reader(const Json& in, FieldReadContext& context) {
    return FieldVisitor(Mode::Read, &in, nullptr, &context, nullptr);
  }
  static FieldVisitor Writer(Json& out, FieldWriteContext& context) {
    return FieldVisitor(Mode::Write, nullptr, &out, nullptr, &context);
  }
  static FieldVisitor Lister() { return FieldVisitor(Mode::List, nullptr, nullptr, nullptr, nullptr); }

  template <class T>
  void operator()(const char* name, T& field) {
    _names.emplace_back(name);
    if (_mode == Mode::Read) {
      const auto it = _in->find(name);
      if (it == _in->end()) return;
      try {
        FieldCodec<T>::Read(field, *it, *_read);
      } catch (const FieldError& e) {
        throw FieldError(std::string("field '") + name + "': " + e.what());
      } catch (const Json::exception& e) {
        throw FieldError(std::string("field '") + name + "': " + e.what());
      }
    } else if (_mode == Mode::Write) {
      (*_out)[name] = FieldCodec<T>::Write(field, *_write);
    }
  }

  [[nodiscard]] Mode GetMode() const { return _mode; }
  // The names visited so far, in declaration order.
  [[nodiscard]] const std::vector<std::string>& Names() const { return _names; }

 private:
  FieldVisitor(Mode mode, const Json* in, Json* out, FieldReadContext* read, FieldWriteContext* write)
      : _mode(mode), _in(in), _out(out), _read(read), _write(write) {}

  Mode _mode;
  const Json* _in;
  Json* _out;
  FieldReadContext* _read;
  FieldWriteContext* _write;
  std::vector<std::string> _names;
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
// Fails on a key of the object `j` that is not among `names`.
void RejectUnknownFields(const Json& j, const std::vector<std::string>& names);
}  // namespace detail

// Scene-file fields of a plain record that declares its fields the way components do, with a
// Fields(FieldVisitor&) member: a JSON object of those fields, an unknown name being an error.
//   template <> struct engine::FieldCodec<Particles> : engine::RecordFieldCodec<Particles> {};
template <class Record>
struct RecordFieldCodec {
  static void Read(Record& f, const Json& j, FieldReadContext& c) {
    if (!j.is_object()) throw FieldError("expected an object of fields");
    auto visitor = FieldVisitor::Reader(j, c);
    f.Fields(visitor);
    detail::RejectUnknownFields(j, visitor.Names());
  }
  static Json Write(const Record& f, FieldWriteContext& c) {
    Json out = Json::object();
    auto visitor = FieldVisitor::Writer(out, c);
    const_cast<Record&>(f).Fields(visitor);  // a writer only reads the fields it visits
    return out;
  }
};

// --- codecs of the engine's own types ---

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(T& f, const Json& j, FieldReadContext&) {
    if (!j.is_number()) throw FieldError("expected a number");
    f = j.get<T>();
  }
  static Json Write(const T& f, FieldWriteContext&) { return f; }
};

template <>
struct FieldCodec<bool> {
  static void Read(bool& f, const Json& j, FieldReadContext&) {
    if (!j.is_boolean()) throw FieldError("expected true or false");
    f = j.get<bool>();
  }
  static Json Write(const bool& f, FieldWriteContext&) { return f; }
};

template <>
struct FieldCodec<std::string> {
  static void Read(std::string& f, const Json& j, FieldReadContext&) {
    if (!j.is_string()) throw FieldError("expected a string");
    f = j.get<std::string>();
  }
  static Json Write(const std::string& f, FieldWriteContext&) { return f; }
};

namespace detail {
void ReadFloats(const Json& j, float* out, std::size_t count, std::size_t minimum);
}  // namespace detail

template <>
struct FieldCodec<Vector2> {
  static void Read(Vector2& f, const Json& j, FieldReadContext&) { detail::ReadFloats(j, &f.x, 2, 2); }
  static Json Write(const Vector2& f, FieldWriteContext&) { return Json::array({f.x, f.y}); }
};

template <>
struct FieldCodec<Vector3> {
  static void Read(Vector3& f, const Json& j, FieldReadContext&) { detail::ReadFloats(j, &f.x, 3, 3); }
  static Json Write(const Vector3& f, FieldWriteContext&) { return Json::array({f.x, f.y, f.z}); }
};

// Quaternions as Euler angles in degrees [x, y, z], or [x, y, z, w].
template <>
struct FieldCodec<Quaternion> {
  static void Read(Quaternion& f, const Json& j, FieldReadContext&);
  static Json Write(const Quaternion& f, FieldWriteContext&) { return Json::array({f.x, f.y, f.z, f.w}); }
};

// Colours as [r, g, b] or [r, g, b, a] in 0-1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
  static void Read(Color& f, const Json& j, FieldReadContext&);
  static Json Write(const Color& f, FieldWriteContext&) { return Json::array({f.r, f.g, f.b, f.a}); }
};

// Curves as {"keys": [[time, value, inTangent, outTangent], ...]}, {"linear": [t0, v0, t1, v1]}
// or {"easeInOut": [t0, v0, t1, v1]}.
template <>
struct FieldCodec<AnimationCurve> {
  static void Read(AnimationCurve& f, const Json& j, FieldReadContext&);
  static Json Write(const AnimationCurve& f, FieldWriteContext&);
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Read(E& f, const Json& j, FieldReadContext&) {
    if (j.is_number_integer()) {
      f = static_cast<E>(j.get<std::underlying_type_t<E>>());
      return;
    }
    if constexpr (requires { EnumNames<E>::Names; }) {
      if (j.is_string()) {
        const std::string& name = j.get_ref<const std::string&>();
        const std::optional<E> value = EnumFromName<E>(name);
        if (!value) throw FieldError("unknown value '" + name + "'");
        f = *value;
        return;
      }
    }
    throw FieldError("expected an enumeration value");
  }
  static Json Write(const E& f, FieldWriteContext&) { return static_cast<std::underlying_type_t<E>>(f); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(std::vector<T>& f, const Json& j, FieldReadContext& c) {
    if (!j.is_array()) throw FieldError("expected a list");
    f.clear();
    f.resize(j.size());  // element addresses stay put: deferred references point into them
    for (std::size_t i = 0; i < j.size(); ++i) {
      try {
        FieldCodec<T>::Read(f[i], j[i], c);
      } catch (const FieldError& e) {
        throw FieldError("item " + std::to_string(i) + ": " + e.what());
      }
    }
  }
  static Json Write(const std::vector<T>& f, FieldWriteContext& c) {
    Json out = Json::array();
    for (const T& v : f) out.push_back(FieldCodec<T>::Write(v, c));
    return out;
  }
};

// A reference to an object or one of its components, by path in the scene or template.
// (Transform* references name the object whose transform it is.)

template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T> || std::is_same_v<T, GameObject> ||
                                       std::is_same_v<T, Transform>>> {
  static void Read(T*& f, const Json& j, FieldReadContext& c) {
    if (j.is_null()) {
      f = nullptr;
      return;
    }
    if (!j.is_string()) throw FieldError("expected an object path or null");
    T** target = &f;
    c.ResolveObject(j.get<std::string>(), [target](GameObject* o) { *target = Referenced(o); });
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
  static Json Write(T* const& f, FieldWriteContext& c) {
    if (f == nullptr) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
      return c.PathOf(f);
    } else if constexpr (std::is_same_v<T, Transform>) {
      return c.PathOf(&f->Owner());
    } else {
      return c.PathOf(&f->GetGameObject());
    }
  }
};

// A handle to an object or a component reads and writes as the reference it holds.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T> || std::is_same_v<T, GameObject>>> {
  static void Read(Ref<T>& f, const Json& j, FieldReadContext& c) {
    if (j.is_null()) {
      f = Ref<T>();
      return;
    }
    if (!j.is_string()) throw FieldError("expected an object path or null");
    Ref<T>* target = &f;
    c.ResolveObject(j.get<std::string>(), [target](GameObject* o) { *target = FieldCodec<T*>::Referenced(o); });
  }
  static Json Write(const Ref<T>& f, FieldWriteContext& c) { return FieldCodec<T*>::Write(f.Get(), c); }
};

}  // namespace engine
