#pragma once
// The game's object templates (content/Templates/<Name>.json), written out in full where a level
// places them: level objects sit inside the controller's "Level" node, where scene files take
// no template instances. Patches follow the scene files' instance rules: placement keys
// replace, components of a type the object has merge their fields, children are appended,
// "overrides" patch objects inside by path.

#include <filesystem>
#include <map>
#include <string>

#include "platform/json.h"

namespace padvinder::level_compiler {

class TemplateLibrary {
 public:
  explicit TemplateLibrary(std::filesystem::path contentDir) : _content(std::move(contentDir)) {}

  // The template "Templates/<name>" with `patch` applied, placed at `path` (from the root that
  // "./" references of the scene start at): the template's own "./" references are rewritten to
  // start there. Throws std::runtime_error when the template is missing or does not read, or a
  // patch path names no object.
  [[nodiscard]] engine::Json Instance(const std::string& name, const engine::Json& patch, const std::string& path);

  // Applies a patch to an object, as an instance applies it to its template.
  static void Apply(engine::Json& object, const engine::Json& patch);

 private:
  const engine::Json& Load(const std::string& name);

  std::filesystem::path _content;
  std::map<std::string, engine::Json> _loaded;
};

}  // namespace padvinder::level_compiler
