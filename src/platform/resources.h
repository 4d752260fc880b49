#pragma once
// Content by resource path, as the game names it ("Levels/01_Orion_01", "Templates/Enemy"):
// files below the content directory, found with or without their extension.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json.h"

namespace engine {

class ObjectTemplate;

class Resources {
 public:
  explicit Resources(std::filesystem::path contentRoot);
  ~Resources();

  [[nodiscard]] const std::filesystem::path& ContentRoot() const { return _root; }
  // The file a resource path names: the path itself, or with ".json", ".xml", ".txt" or
  // ".bytes" added, in that order. Paths that climb out of the content directory name nothing.
  [[nodiscard]] std::optional<std::filesystem::path> Locate(std::string_view path) const;
  [[nodiscard]] bool Exists(std::string_view path) const { return Locate(path).has_value(); }
  // The file on disk a resource path names, for messages; the resource path when there is none.
  [[nodiscard]] std::string FileName(std::string_view path) const;
  // The file's text; nothing (with the reason, naming the file, in `error`) when it is missing,
  // not a regular file or longer than Files::MaxContentBytes.
  [[nodiscard]] std::optional<std::string> LoadText(std::string_view path, std::string* error = nullptr) const;
  // Parsed and cached; nullptr (with the reason, naming the file and the place, in `error`)
  // when missing or malformed.
  [[nodiscard]] const Json* LoadJson(std::string_view path, std::string* error = nullptr);
  // A template of scene objects, parsed once; nullptr (logged) when missing or malformed.
  [[nodiscard]] const ObjectTemplate* LoadTemplate(std::string_view path);

 private:
  std::filesystem::path _root;
  std::map<std::string, Json, std::less<>> _json;
  std::map<std::string, std::unique_ptr<ObjectTemplate>, std::less<>> _templates;
};

}  // namespace engine
