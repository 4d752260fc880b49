/*
 * Reads template files on first use, keeps the parsed trees by name, and expands a patched
 * instance from them on request. Instance goes through Load, so a template's file is read and
 * parsed once however many instances a level places.
 */
#include "level-compiler/template_library.h"

#include <stdexcept>

#include "engine/template_expansion.h"
#include "platform/files.h"

namespace padvinder::level_compiler {
namespace {

// Every object of a template written out lists its components, empty or not.
void ListComponents(engine::Json& object) {
  if (!object.contains("components")) object["components"] = engine::Json::array();
  if (!object.contains("children")) return;
  for (engine::Json& child : object["children"]) ListComponents(child);
}

}  // namespace

const engine::Json& TemplateLibrary::Load(const std::string& name) {
  if (const auto found = _loaded.find(name); found != _loaded.end()) return found->second;
  const std::filesystem::path file = _content / "Templates" / (name + ".json");
  std::string error;
  const auto text = engine::Files::ReadBounded(file, engine::Files::MaxContentBytes, &error);
  if (!text) throw std::runtime_error("the level needs a template that cannot be read: " + error);
  // With exceptions off, bad JSON comes back as a discarded value, tested next.
  engine::Json parsed = engine::Json::parse(*text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) throw std::runtime_error(file.string() + " is no template");
  ListComponents(parsed);
  // References into a std::map survive later insertions, so the returned one stays valid as more
  // templates load.
  return _loaded.emplace(name, std::move(parsed)).first->second;
}

engine::Json TemplateLibrary::Instance(const std::string& name, const engine::Json& patch, const std::string& path) {
  try {
    return engine::TemplateExpansion::Expand(Load(name), patch, path, "Templates/" + name);
  } catch (const engine::TemplateError& e) {
    // Rethrown so that callers meet std::runtime_error for a failed expansion too.
    throw std::runtime_error(e.what());
  }
}

}  // namespace padvinder::level_compiler
