#pragma once
// The game's object templates (content/Templates/<Name>.json), written out in full where a level
// places them, by the scene files' own instance rules (engine/template_expansion.h), so that the
// generated scenes stay plain object trees inside the controller's "Level" node.

#include <filesystem>
#include <map>
#include <string>

#include "platform/json.h"

namespace padvinder::level_compiler {

class TemplateLibrary {
 public:
  explicit TemplateLibrary(std::filesystem::path contentDir) : _content(std::move(contentDir)) {}

  // The template "Templates/<name>" with the instance keys of `patch` applied, placed at `path`
  // (from the root that "./" references of the scene start at): the template's own "./"
  // references are rewritten to start there. Throws std::runtime_error when the template is
  // missing or does not read, or the patch does not apply.
  [[nodiscard]] engine::Json Instance(const std::string& name, const engine::Json& patch, const std::string& path);

 private:
  const engine::Json& Load(const std::string& name);

  std::filesystem::path _content;
  std::map<std::string, engine::Json> _loaded;
};

}  // namespace padvinder::level_compiler
