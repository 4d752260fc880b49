#pragma once
// Materials: the look the renderer gives a mesh or effect. A shader name, named float, colour and
// texture properties ("_Color", "_EmissionColor", "_EmissionStrength", "_MainTex", ... whatever
// the shader reads) and shader keywords ("GLOW_ON"). Shared materials are assets
// (MaterialLibrary); changing one changes everything drawn with it for the rest of the run.
// Parts of one model that share a material but take its "_HairColor" or "_SkinColor" are the
// objects tagged "Hair" and "Skin".
//
// An asset file ("Materials/Glow.json"):
//   { "shader": "Lit", "color": "#FFCC00", "floats": {"_EmissionStrength": 0.5},
//     "colors": {"_EmissionColor": [1, 0.8, 0]}, "textures": {"_MainTex": "Textures/Planet"},
//     "keywords": ["GLOW_ON"] }
// Every key may be left out; "color" is the "_Color" property. Colours are [r, g, b(, a)] in 0-1
// or "#RRGGBB(AA)"; textures are resource paths of pictures.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/fields.h"
#include "platform/json.h"
#include "platform/math.h"

namespace engine {

class Material {
 public:
  static constexpr const char* MainColor = "_Color";
  static constexpr const char* MainTexture = "_MainTex";

  // White, with the default shader.
  explicit Material(std::string name = {});

  // An asset file's contents; nullopt with the reason in `error` when it is malformed.
  [[nodiscard]] static std::optional<Material> FromJson(const Json& json, std::string name, std::string& error);

  [[nodiscard]] const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  // The resource path of an asset; empty for a copy made at run time.
  [[nodiscard]] const std::string& AssetPath() const { return _assetPath; }
  void SetAssetPath(std::string path) { _assetPath = std::move(path); }

  std::string Shader = "Lit";

  // The "_Color" property.
  [[nodiscard]] Color GetColor() const { return GetColor(MainColor); }
  void SetColor(Color color) { SetColor(MainColor, color); }
  // A colour property; clear (0, 0, 0, 0) when the material has none of that name.
  [[nodiscard]] Color GetColor(std::string_view name) const;
  void SetColor(std::string_view name, Color color);
  // A float property; 0 when the material has none of that name.
  [[nodiscard]] float GetFloat(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  [[nodiscard]] bool HasProperty(std::string_view name) const;
  // A texture property's resource path; empty when the material has none of that name.
  [[nodiscard]] std::string_view GetTexture(std::string_view name) const;
  void SetTexture(std::string_view name, std::string path);

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  [[nodiscard]] bool IsKeywordEnabled(std::string_view keyword) const;

  [[nodiscard]] const std::map<std::string, float, std::less<>>& Floats() const { return _floats; }
  [[nodiscard]] const std::map<std::string, Color, std::less<>>& Colors() const { return _colors; }
  [[nodiscard]] const std::map<std::string, std::string, std::less<>>& Textures() const { return _textures; }
  [[nodiscard]] const std::set<std::string, std::less<>>& Keywords() const { return _keywords; }

 private:
  std::string _name;
  std::string _assetPath;
  std::map<std::string, float, std::less<>> _floats;
  std::map<std::string, Color, std::less<>> _colors;
  std::map<std::string, std::string, std::less<>> _textures;
  std::set<std::string, std::less<>> _keywords;
};

// A field naming a shared material asset by resource path; MaterialLibrary::Get gives the material.
struct MaterialAsset {
  std::string Path;  // empty: none
};

// In scene files: the resource path, or null. A missing or malformed material is a load error.
template <>
struct FieldCodec<MaterialAsset> {
  static void Read(MaterialAsset& f, const Json& j, FieldReadContext& c);
  static Json Write(const MaterialAsset& f, FieldWriteContext&) {
    return f.Path.empty() ? Json(nullptr) : Json(f.Path);
  }
};

}  // namespace engine
