#include "level-compiler/template_library.h"

#include <stdexcept>

#include "platform/files.h"

namespace padvinder::level_compiler {
namespace {

engine::Json& Find(engine::Json& root, const std::string& path) {
  if (path == ".") return root;
  engine::Json* at = &root;
  std::size_t begin = 0;
  while (begin <= path.size()) {
    const std::size_t end = std::min(path.find('/', begin), path.size());
    const std::string name = path.substr(begin, end - begin);
    engine::Json* next = nullptr;
    for (engine::Json& child : (*at)["children"]) {
      if (child.value("name", "") == name) {
        next = &child;
        break;
      }
    }
    if (next == nullptr) throw std::runtime_error("no object '" + path + "' in the template");
    at = next;
    begin = end + 1;
  }
  return *at;
}

// Every "./" reference in the components of `object` and below it, made to start at `path`.
void Rebase(engine::Json& object, const std::string& path) {
  if (!object.contains("components")) object["components"] = engine::Json::array();
  for (engine::Json& component : object["components"]) {
    for (auto& [key, value] : component.items()) {
      if (!value.is_string()) continue;
      const std::string text = value.get<std::string>();
      if (text == ".") value = "./" + path;
      if (text.starts_with("./")) value = "./" + path + "/" + text.substr(2);
    }
  }
  if (!object.contains("children")) return;
  for (engine::Json& child : object["children"]) Rebase(child, path);
}

}  // namespace

void TemplateLibrary::Apply(engine::Json& object, const engine::Json& patch) {
  for (const char* key : {"name", "tag", "layer", "active", "position", "rotation", "scale"}) {
    if (patch.contains(key)) object[key] = patch[key];
  }
  if (patch.contains("components")) {
    engine::Json& components = object["components"];
    for (const engine::Json& component : patch["components"]) {
      engine::Json* same = nullptr;
      for (engine::Json& existing : components) {
        if (existing.value("type", "") == component.value("type", "")) {
          same = &existing;
          break;
        }
      }
      if (same == nullptr) {
        components.push_back(component);
        continue;
      }
      for (const auto& [key, value] : component.items()) (*same)[key] = value;
    }
  }
  if (patch.contains("children")) {
    for (const engine::Json& child : patch["children"]) object["children"].push_back(child);
  }
  if (patch.contains("overrides")) {
    for (const auto& [path, inner] : patch["overrides"].items()) Apply(Find(object, path), inner);
  }
}

const engine::Json& TemplateLibrary::Load(const std::string& name) {
  if (const auto found = _loaded.find(name); found != _loaded.end()) return found->second;
  const std::filesystem::path file = _content / "Templates" / (name + ".json");
  std::string error;
  const auto text = engine::Files::ReadBounded(file, engine::Files::MaxContentBytes, &error);
  if (!text) throw std::runtime_error("the level needs a template that cannot be read: " + error);
  engine::Json parsed = engine::Json::parse(*text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) throw std::runtime_error(file.string() + " is no template");
  return _loaded.emplace(name, std::move(parsed)).first->second;
}

engine::Json TemplateLibrary::Instance(const std::string& name, const engine::Json& patch, const std::string& path) {
  engine::Json object = Load(name);
  Rebase(object, path);
  Apply(object, patch);
  return object;
}

}  // namespace padvinder::level_compiler
