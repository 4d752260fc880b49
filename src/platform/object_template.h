#pragma once
// A template of scene objects: one object with its components and children, as JSON in the
// scene-file form, from which copies are made (World::Instantiate).

#include <string>

#include "platform/fields.h"
#include "platform/json.h"
#include "platform/resources.h"

namespace engine {

class ObjectTemplate {
 public:
  ObjectTemplate(std::string source, Json object) : _source(std::move(source)), _object(std::move(object)) {}

  // Where it came from, for error messages ("Templates/Enemy").
  [[nodiscard]] const std::string& Source() const { return _source; }
  [[nodiscard]] const Json& Object() const { return _object; }

 private:
  std::string _source;
  Json _object;
};

// Template fields hold a resource path ("Templates/Enemy"); a missing template is a load error.
template <>
struct FieldCodec<const ObjectTemplate*> {
  static void Read(const ObjectTemplate*& f, const Json& j, FieldReadContext& c) {
    if (j.is_null()) {
      f = nullptr;
      return;
    }
    if (!j.is_string()) throw FieldError("expected a template path or null");
    f = c.GetResources().LoadTemplate(j.get<std::string>());
    if (f == nullptr) throw FieldError("no template '" + j.get<std::string>() + "'");
  }
  static Json Write(const ObjectTemplate* const& f, FieldWriteContext&) {
    return f != nullptr ? Json(f->Source()) : Json(nullptr);
  }
};

}  // namespace engine
