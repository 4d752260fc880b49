/*
 * Builds materials from JSON and holds their colours, floats, texture paths and keywords by name.
 * FromJson fills a new material through ReadInto, which reports the first fault as text. The
 * MaterialAsset codec runs the same parsing to check a path while a field is being read, but keeps
 * only the path.
 */
#include "platform/material.h"

#include "platform/resources.h"

namespace engine {

namespace {

// Accepts a hex string or three or four numbers, with alpha 1 when the fourth is missing. It
// returns false instead of throwing, so that ReadInto can name the offending entry; a faulty list
// leaves `out` unchanged.
bool ReadColor(const Json& j, Color& out) {
  if (j.is_string()) return Color::FromHex(j.get<std::string>().c_str(), out);
  if (!j.is_array() || j.size() < 3 || j.size() > 4) return false;
  float parts[4] = {0, 0, 0, 1};
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return false;
    parts[i] = j[i].get<float>();
  }
  out = {parts[0], parts[1], parts[2], parts[3]};
  return true;
}

// Reads the parts of an asset file into `m`; the first fault found, or empty.
std::string ReadInto(Material& m, const Json& json) {
  // On a fault `m` is left with the parts read so far, which does no harm because FromJson then
  // discards it.
  if (!json.is_object()) return "expected an object";
  for (const auto& [key, value] : json.items()) {
    if (key == "shader") {
      if (!value.is_string()) return "'shader' is not a string";
      m.Shader = value.get<std::string>();
    } else if (key == "color") {
      Color c;
      if (!ReadColor(value, c)) return "'color' is not a colour";
      m.SetColor(c);
    } else if (key == "floats") {
      if (!value.is_object()) return "'floats' is not an object";
      for (const auto& [name, number] : value.items()) {
        if (!number.is_number()) return "float '" + name + "' is not a number";
        m.SetFloat(name, number.get<float>());
      }
    } else if (key == "colors") {
      if (!value.is_object()) return "'colors' is not an object";
      for (const auto& [name, colour] : value.items()) {
        Color c;
        if (!ReadColor(colour, c)) return "colour '" + name + "' is not a colour";
        m.SetColor(name, c);
      }
    } else if (key == "textures") {
      if (!value.is_object()) return "'textures' is not an object";
      for (const auto& [name, path] : value.items()) {
        if (!path.is_string()) return "texture '" + name + "' is not a resource path";
        // Only the path is stored; nothing checks here that a texture exists under it.
        m.SetTexture(name, path.get<std::string>());
      }
    } else if (key == "keywords") {
      if (!value.is_array()) return "'keywords' is not a list";
      for (const Json& keyword : value) {
        if (!keyword.is_string()) return "a keyword is not a string";
        m.EnableKeyword(keyword.get<std::string>());
      }
    } else {
      // A misspelt key fails the whole material instead of being silently ignored.
      return "unknown key '" + key + "'";
    }
  }
  return {};
}

}  // namespace

// Starting out white means an asset without "color" still has a defined colour.
Material::Material(std::string name) : _name(std::move(name)) { SetColor(Color::white); }

std::optional<Material> Material::FromJson(const Json& json, std::string name, std::string& error) {
  Material material(std::move(name));
  // `error` is overwritten in either case, so it is empty after a success.
  error = ReadInto(material, json);
  if (!error.empty()) return std::nullopt;
  return material;
}

Color Material::GetColor(std::string_view name) const {
  const auto it = _colors.find(name);
  // A missing colour reads as clear, just as a missing float reads as 0; HasProperty tells such a
  // default from a stored value.
  return it != _colors.end() ? it->second : Color::clear;
}

void Material::SetColor(std::string_view name, Color color) { _colors.insert_or_assign(std::string(name), color); }

float Material::GetFloat(std::string_view name) const {
  const auto it = _floats.find(name);
  return it != _floats.end() ? it->second : 0.0f;
}

void Material::SetFloat(std::string_view name, float value) { _floats.insert_or_assign(std::string(name), value); }

bool Material::HasProperty(std::string_view name) const {
  return _floats.contains(name) || _colors.contains(name) || _textures.contains(name);
}

// The view points into the stored string, so it must not be used after that texture is set again
// or the material is gone. A missing name gives an empty view.
std::string_view Material::GetTexture(std::string_view name) const {
  const auto it = _textures.find(name);
  return it != _textures.end() ? std::string_view(it->second) : std::string_view();
}

void Material::SetTexture(std::string_view name, std::string path) {
  _textures.insert_or_assign(std::string(name), std::move(path));
}

void Material::EnableKeyword(std::string_view keyword) { _keywords.emplace(keyword); }

void Material::DisableKeyword(std::string_view keyword) {
  // Found first and erased by iterator, because erasing by a key of another type, here a
  // string_view, is not available before C++23.
  if (const auto it = _keywords.find(keyword); it != _keywords.end()) _keywords.erase(it);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const { return _keywords.contains(keyword); }

void FieldCodec<MaterialAsset>::Read(MaterialAsset& f, const Json& j, FieldReadContext& c) {
  if (j.is_null()) {
    f.Path.clear();
    return;
  }
  if (!j.is_string()) throw FieldError("expected a material path or null");
  const std::string path = j.get<std::string>();
  std::string error;
  const Json* json = c.GetResources().LoadJson(path, &error);
  if (json == nullptr) throw FieldError("no material: " + error);
  // The parsed material is thrown away; this only makes a faulty asset fail while the field is
  // read. The path is assigned after all checks, so `f` keeps its old path when one of them
  // throws.
  if (!Material::FromJson(*json, path, error)) throw FieldError("material '" + path + "': " + error);
  f.Path = path;
}

}  // namespace engine
