/*
 * Finds content files below a root folder and loads them as text, JSON or object templates. Each
 * loader builds on the one before, and JSON and templates are cached by the path given, so later
 * calls return the same object without reading the file. Failures are not cached and are tried
 * again.
 */
#include "platform/resources.h"

#include "platform/files.h"
#include "platform/log.h"
#include "platform/object_template.h"

namespace engine {

Resources::Resources(std::filesystem::path contentRoot) : _root(std::move(contentRoot)) {}

Resources::~Resources() = default;

std::optional<std::filesystem::path> Resources::Locate(std::string_view path) const {
  const std::filesystem::path relative = std::filesystem::path(path).lexically_normal();
  // Normalising first exposes paths that climb out of the root: "a/../../b" becomes "../b" and is
  // refused.
  if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") return std::nullopt;
  const std::filesystem::path base = _root / relative;
  if (Files::IsRegularFile(base)) return base;
  // The exact name wins, then the extensions in this order, so "level" finds level.json before
  // level.xml.
  for (const char* extension : {".json", ".xml", ".txt", ".bytes"}) {
    std::filesystem::path candidate = base;
    candidate += extension;
    if (Files::IsRegularFile(candidate)) return candidate;
  }
  return std::nullopt;
}

std::string Resources::FileName(std::string_view path) const {
  const auto file = Locate(path);
  return file ? file->string() : std::string(path);
}

std::optional<std::string> Resources::LoadText(std::string_view path, std::string* error) const {
  const auto file = Locate(path);
  if (!file) {
    if (error != nullptr) *error = "no resource '" + std::string(path) + "' in " + _root.string();
    return std::nullopt;
  }
  return Files::ReadBounded(*file, Files::MaxContentBytes, error);
}

const Json* Resources::LoadJson(std::string_view path, std::string* error) {
  if (const auto it = _json.find(path); it != _json.end()) return &it->second;
  const auto text = LoadText(path, error);
  if (!text) return nullptr;
  std::string fault;
  std::optional<Json> parsed = ParseJson(*text, &fault);
  if (!parsed) {
    // Reading errors were already filled in by LoadText; a parse fault gets the file name added
    // here.
    if (error != nullptr) *error = FileName(path) + ": " + fault;
    return nullptr;
  }
  return &_json.emplace(std::string(path), std::move(*parsed)).first->second;
}

const ObjectTemplate* Resources::LoadTemplate(std::string_view path) {
  if (const auto it = _templates.find(path); it != _templates.end()) return it->second.get();
  std::string error;
  const Json* json = LoadJson(path, &error);
  if (json == nullptr) {
    Log::Error("Template not loaded: " + error);
    return nullptr;
  }
  auto made = std::make_unique<ObjectTemplate>(std::string(path), *json);
  return _templates.emplace(std::string(path), std::move(made)).first->second.get();
}

}  // namespace engine
