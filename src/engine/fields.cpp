/*
 * Converts C++ values to JSON and back. A record's fields function runs against a FieldVisitor,
 * which either looks each name up in the input object or stores a value under it in the output, so
 * one listing of fields serves both directions. The visitor calls a codec for the field's type,
 * and lists and nested records recurse through the same read and write callbacks. Faults are
 * thrown as FieldError and gain the field name or item index on their way out.
 */
#include "platform/fields.h"

#include <algorithm>
#include <array>

#include "platform/json.h"

namespace engine {
namespace {

// Stores only as many floats as the list holds, so when fewer than `count` are given the rest of
// `out` keeps what the caller put there as defaults. `out` needs room for `count` floats. Entries
// before a non-number are already stored when it throws.
void ReadFloats(const Json& j, float* out, std::size_t count, std::size_t minimum) {
  if (!j.is_array() || j.size() < minimum || j.size() > count) {
    throw FieldError("expected a list of " + std::to_string(count) + " numbers");
  }
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) throw FieldError("expected a list of numbers");
    out[i] = j[i].get<float>();
  }
}

// Fails on a key of the object `j` that is not among `names`.
void RejectUnknownFields(const Json& j, const std::vector<std::string>& names) {
  for (const auto& item : j.items()) {
    if (std::find(names.begin(), names.end(), item.key()) == names.end()) {
      throw FieldError("unknown field '" + item.key() + "'");
    }
  }
}
}  // namespace

void FieldVisitor::Visit(const char* name, void* field, detail::ReadField read, detail::WriteField write) {
  // The name is noted before the lookup, so a field that is absent from the input still counts as
  // known when ReadRecord checks the keys.
  _names.emplace_back(name);
  if (_mode == Mode::Read) {
    const auto it = _in->find(name);
    // An absent key is no fault: the field keeps the value it had before reading.
    if (it == _in->end()) return;
    try {
      read(field, *it, *_read);
    } catch (const FieldError& e) {
      // Each level puts its own place in front, so a fault deep inside reads like "field 'a': item
      // 2: field 'b': expected a number".
      throw FieldError(std::string("field '") + name + "': " + e.what());
    } catch (const Json::exception& e) {
      // The JSON library's own exceptions become FieldError here, so the levels further out add
      // their names to them as well.
      throw FieldError(std::string("field '") + name + "': " + e.what());
    }
  } else if (_mode == Mode::Write) {
    Json value;
    write(field, value, *_write);
    (*_out)[name] = std::move(value);
  }
}

// The check for unknown keys has to come last, because the visitor learns the names only while
// `fields` runs. A record with a misspelt key has therefore had its other fields overwritten by
// the time this throws.
void detail::ReadRecord(void* record, VisitFields fields, const Json& j, FieldReadContext& c) {
  if (!j.is_object()) throw FieldError("expected an object of fields");
  auto visitor = FieldVisitor::Reader(j, c);
  fields(record, visitor);
  RejectUnknownFields(j, visitor.Names());
}

void detail::WriteRecord(void* record, VisitFields fields, Json& out, FieldWriteContext& c) {
  // Starting from an empty object makes a record without fields come out as {} and not as null.
  out = Json::object();
  auto visitor = FieldVisitor::Writer(out, c);
  fields(record, visitor);
}

// Any JSON number is accepted for any arithmetic type, so 2.7 read into an int becomes 2. The
// character types count as numbers too: a char is read and written as its numeric value, not as
// text.
template <class T>
void FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>>::Read(T& f, const Json& j,
                                                                                                FieldReadContext&) {
  if (!j.is_number()) throw FieldError("expected a number");
  f = j.get<T>();
}

template <class T>
void FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>>::WriteTo(const T& f,
                                                                                                   Json& out,
                                                                                                   FieldWriteContext&) {
  out = f;
}

// The member bodies are defined in this source file, so other files can link only against the
// types instantiated here. A further arithmetic type needs its own line; bool has a separate codec
// below.
template struct FieldCodec<char>;
template struct FieldCodec<signed char>;
template struct FieldCodec<unsigned char>;
template struct FieldCodec<short>;
template struct FieldCodec<unsigned short>;
template struct FieldCodec<int>;
template struct FieldCodec<unsigned int>;
template struct FieldCodec<long>;
template struct FieldCodec<unsigned long>;
template struct FieldCodec<long long>;
template struct FieldCodec<unsigned long long>;
template struct FieldCodec<float>;
template struct FieldCodec<double>;
template struct FieldCodec<long double>;

void FieldCodec<bool>::Read(bool& f, const Json& j, FieldReadContext&) {
  // Numbers are refused, so 0 and 1 do not stand for false and true.
  if (!j.is_boolean()) throw FieldError("expected true or false");
  f = j.get<bool>();
}

void FieldCodec<bool>::WriteTo(const bool& f, Json& out, FieldWriteContext&) { out = f; }

void FieldCodec<std::string>::Read(std::string& f, const Json& j, FieldReadContext&) {
  if (!j.is_string()) throw FieldError("expected a string");
  f = j.get<std::string>();
}

void FieldCodec<std::string>::WriteTo(const std::string& f, Json& out, FieldWriteContext&) { out = f; }

// The list is stored from the address of `x` onwards, which relies on `x` and `y` being adjacent
// floats in this order.
void FieldCodec<Vector2>::Read(Vector2& f, const Json& j, FieldReadContext&) { ReadFloats(j, &f.x, 2, 2); }

void FieldCodec<Vector2>::WriteTo(const Vector2& f, Json& out, FieldWriteContext&) { out = Json::array({f.x, f.y}); }

// As with Vector2, `x`, `y` and `z` have to stay adjacent and in this order.
void FieldCodec<Vector3>::Read(Vector3& f, const Json& j, FieldReadContext&) { ReadFloats(j, &f.x, 3, 3); }

void FieldCodec<Vector3>::WriteTo(const Vector3& f, Json& out, FieldWriteContext&) {
  out = Json::array({f.x, f.y, f.z});
}

// The length of the list decides its meaning: three numbers are Euler angles, four are the
// components x, y, z, w, which are normalized. WriteTo puts out four, so a written rotation is
// read back as components and never as angles.
void FieldCodec<Quaternion>::Read(Quaternion& f, const Json& j, FieldReadContext&) {
  float v[4] = {0, 0, 0, 1};
  ReadFloats(j, v, 4, 3);
  f = j.size() == 3 ? Quaternion::Euler(v[0], v[1], v[2]) : Quaternion(v[0], v[1], v[2], v[3]).Normalized();
}

void FieldCodec<Quaternion>::WriteTo(const Quaternion& f, Json& out, FieldWriteContext&) {
  out = Json::array({f.x, f.y, f.z, f.w});
}

// Takes a hex string or a list of three or four numbers. Without a fourth number alpha stays at
// the 1 preset in `v`, so [1, 0, 0] gives {1, 0, 0, 1}.
void FieldCodec<Color>::Read(Color& f, const Json& j, FieldReadContext&) {
  if (j.is_string()) {
    if (!Color::FromHex(j.get<std::string>().c_str(), f)) throw FieldError("expected \"#RRGGBB\" or \"#RRGGBBAA\"");
    return;
  }
  float v[4] = {0, 0, 0, 1};
  ReadFloats(j, v, 4, 3);
  f = {v[0], v[1], v[2], v[3]};
}

// Written as four numbers even if it was read from a hex string, so alpha is kept explicitly.
void FieldCodec<Color>::WriteTo(const Color& f, Json& out, FieldWriteContext&) {
  out = Json::array({f.r, f.g, f.b, f.a});
}

// The three forms are tried in order, so "linear" wins over "easeInOut", and that over "keys",
// when an object has several. The remaining keys are ignored, unlike in ReadRecord.
void FieldCodec<AnimationCurve>::Read(AnimationCurve& f, const Json& j, FieldReadContext&) {
  if (!j.is_object()) throw FieldError("expected a curve object");
  const auto ends = [](const Json& e) {
    float v[4];
    ReadFloats(e, v, 4, 4);
    return std::array<float, 4>{v[0], v[1], v[2], v[3]};
  };
  if (const auto it = j.find("linear"); it != j.end()) {
    const auto e = ends(*it);
    f = AnimationCurve::Linear(e[0], e[1], e[2], e[3]);
  } else if (const auto ease = j.find("easeInOut"); ease != j.end()) {
    const auto e = ends(*ease);
    f = AnimationCurve::EaseInOut(e[0], e[1], e[2], e[3]);
  } else if (const auto keys = j.find("keys"); keys != j.end() && keys->is_array()) {
    std::vector<Keyframe> frames;
    for (const Json& k : *keys) {
      // A key needs time and value; the tangents default to 0. [0.5, 2] becomes time 0.5, value 2
      // and two flat tangents.
      float v[4] = {0, 0, 0, 0};
      ReadFloats(k, v, 4, 2);
      frames.push_back({v[0], v[1], v[2], v[3]});
    }
    f = AnimationCurve(std::move(frames));
  } else {
    throw FieldError("a curve needs \"linear\", \"easeInOut\" or \"keys\"");
  }
}

// The short forms are not restored: a curve read from "linear" or "easeInOut" is written as its
// list of keys, four numbers each, which Read accepts through its last branch.
void FieldCodec<AnimationCurve>::WriteTo(const AnimationCurve& f, Json& out, FieldWriteContext&) {
  Json keys = Json::array();
  for (const Keyframe& k : f.Keys()) keys.push_back({k.Time, k.Value, k.InTangent, k.OutTangent});
  out = {{"keys", keys}};
}

// An integer is returned as it stands, while a string is looked up in `names` and gives its index:
// with names {"A", "B"}, "B" returns 1. The names must therefore be listed in the order of the
// values, starting at 0. With null `names` only integers are accepted.
std::int64_t detail::ReadEnum(const Json& j, const char* const* names, std::size_t count) {
  if (j.is_number_integer()) return j.get<std::int64_t>();
  if (names != nullptr && j.is_string()) {
    const std::string& name = j.get_ref<const std::string&>();
    const auto* found = std::find_if(names, names + count, [&](const char* n) { return name == n; });
    if (found == names + count) throw FieldError("unknown value '" + name + "'");
    return found - names;
  }
  throw FieldError("expected an enumeration value");
}

// Works without knowing the element type: `resize` sets the length and returns the address of the
// first element, and `stride` is the element size in bytes. With a stride of 12, item 2 is read
// into byte 24 onwards. The list already has its new length when an item fails, with the items
// before it read.
void detail::ReadList(const Json& j, FieldReadContext& c, void* list, void* (*resize)(void* list, std::size_t count),
                      std::size_t stride, ReadField read) {
  if (!j.is_array()) throw FieldError("expected a list");
  auto* first = static_cast<char*>(resize(list, j.size()));
  for (std::size_t i = 0; i < j.size(); ++i) {
    try {
      read(first + i * stride, j[i], c);
    } catch (const FieldError& e) {
      throw FieldError("item " + std::to_string(i) + ": " + e.what());
    }
  }
}

// The counterpart of ReadList, with the same stepping by `stride` bytes. A count of 0 gives an
// empty list, not null.
void detail::WriteList(Json& out, FieldWriteContext& c, const void* first, std::size_t count, std::size_t stride,
                       WriteField write) {
  out = Json::array();
  for (std::size_t i = 0; i < count; ++i) {
    Json item;
    write(static_cast<const char*>(first) + i * stride, item, c);
    out.push_back(std::move(item));
  }
}

// An empty result means the reference is explicitly null. This only extracts the path; finding the
// object is left to the caller.
std::optional<std::string> detail::ReferencePath(const Json& j) {
  if (j.is_null()) return std::nullopt;
  if (!j.is_string()) throw FieldError("expected an object path or null");
  return j.get<std::string>();
}

// A null pointer is written as JSON null, which ReferencePath turns back into an empty result.
void detail::WriteReference(const GameObject* object, Json& out, FieldWriteContext& c) {
  out = object != nullptr ? c.PathOf(object) : Json(nullptr);
}

}  // namespace engine
