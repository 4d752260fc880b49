#pragma once
// A template of scene objects: one object with its components and children, as JSON in the
// scene-file form, from which copies are made (World::Instantiate).

#include <memory>
#include <string>

#include "platform/fields.h"
#include "platform/json_fwd.h"

namespace engine {

class ObjectTemplate {
 public:
  ObjectTemplate(std::string source, Json object);
  ~ObjectTemplate();
  ObjectTemplate(const ObjectTemplate&) = delete;
  ObjectTemplate& operator=(const ObjectTemplate&) = delete;

  // Where it came from, for error messages ("Templates/Enemy").
  [[nodiscard]] const std::string& Source() const { return _source; }
  [[nodiscard]] const Json& Object() const { return *_object; }

 private:
  std::string _source;
  std::unique_ptr<const Json> _object;
};

// Template fields hold a resource path ("Templates/Enemy"); a missing template is a load error.
template <>
struct FieldCodec<const ObjectTemplate*> : WriteByValue<FieldCodec<const ObjectTemplate*>, const ObjectTemplate*> {
  static void Read(const ObjectTemplate*& f, const Json& j, FieldReadContext& c);
  static void WriteTo(const ObjectTemplate* const& f, Json& out, FieldWriteContext& c);
};

}  // namespace engine
