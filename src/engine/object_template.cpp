/*
 * Holds an object's JSON together with its source path, and lets fields refer to such templates by
 * path. Reading loads the template through the resources; writing stores the path again, with null
 * standing for no template.
 */
#include "platform/object_template.h"

#include "platform/json.h"
#include "platform/resources.h"

namespace engine {

ObjectTemplate::ObjectTemplate(std::string source, Json object)
    : _source(std::move(source)), _object(std::make_unique<const Json>(std::move(object))) {}

// Defined here, where json.h makes Json complete, because deleting it through unique_ptr needs the
// full type.
ObjectTemplate::~ObjectTemplate() = default;

void FieldCodec<const ObjectTemplate*>::Read(const ObjectTemplate*& f, const Json& j, FieldReadContext& c) {
  if (j.is_null()) {
    f = nullptr;
    return;
  }
  if (!j.is_string()) throw FieldError("expected a template path or null");
  f = c.GetResources().LoadTemplate(j.get<std::string>());
  if (f == nullptr) throw FieldError("no template '" + j.get<std::string>() + "'");
}

void FieldCodec<const ObjectTemplate*>::WriteTo(const ObjectTemplate* const& f, Json& out, FieldWriteContext&) {
  out = f != nullptr ? Json(f->Source()) : Json(nullptr);
}

}  // namespace engine
