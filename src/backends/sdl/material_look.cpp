/*
 * Turns a material's named properties into the plain values of a MaterialLook. Of starts from the
 * renderer's own colour and applies the properties in a fixed order, later ones building on or
 * replacing earlier results. It reads them through Reader, which gives nothing for an absent
 * property or one of the wrong kind, and asks WrongKindLog whether the latter still has to be
 * logged. UiGlow stands apart and reads the material directly.
 */
#include "backends/sdl/material_look.h"

#include <optional>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"

namespace engine::sdl {
namespace {

// Reads the properties of one material, logging those of the wrong kind.
class Reader {
 public:
  // Keeps references only, so the material and the log have to outlive the reader.
  Reader(const Material& material, WrongKindLog& log) : _material(material), _log(log) {}

  [[nodiscard]] std::optional<float> Number(const char* name) const {
    if (const auto it = _material.Floats().find(name); it != _material.Floats().end()) return it->second;
    // A name found among the colours was set with the wrong kind; one found in neither map is
    // simply absent and is not logged.
    if (_material.Colors().contains(name)) Wrong(name, "a colour, not a number");
    return std::nullopt;
  }
  [[nodiscard]] std::optional<Color> Colour(const char* name) const {
    if (const auto it = _material.Colors().find(name); it != _material.Colors().end()) return it->second;
    if (_material.Floats().contains(name)) Wrong(name, "a number, not a colour");
    return std::nullopt;
  }

 private:
  void Wrong(const char* name, const char* what) const {
    if (!_log.First(_material, name)) return;
    // A material without an asset path is logged by its name.
    const std::string& path = _material.AssetPath().empty() ? _material.Name() : _material.AssetPath();
    Log::Warning("Material '" + path + "': " + name + " is " + what + "; left out");
  }

  const Material& _material;
  WrongKindLog& _log;
};

Vector3 Rgb(Color c) { return {c.r, c.g, c.b}; }

// The colour a part tagged "Hair" or "Skin" takes from its material, if any.
std::optional<Color> PartColour(const MeshRenderer& renderer, const Reader& read) {
  const GameObject& part = renderer.GetGameObject();
  if (part.CompareTag("Hair")) return read.Colour("_HairColor");
  if (part.CompareTag("Skin")) return read.Colour("_SkinColor");
  return std::nullopt;
}

}  // namespace

std::optional<Color> MaterialLook::UiGlow(const Material* material) {
  constexpr Color warmWhite{1.0f, 0.92f, 0.55f, 0.9f};
  if (material == nullptr || !material->IsKeywordEnabled("GLOW_ON")) return std::nullopt;
  return material->Colors().contains("_GlowColor") ? material->GetColor("_GlowColor") : warmWhite;
}

// The set refuses a pair it already holds. Materials are told apart by address, so two with the
// same name are each logged.
bool WrongKindLog::First(const Material& material, const char* property) {
  return _logged.emplace(&material, property).second;
}

MaterialLook MaterialLook::Of(const MeshRenderer& renderer, WrongKindLog& log) {
  MaterialLook look;
  look.Base = renderer.DrawColor();
  const Material* material = renderer.DrawMaterial();
  // Without a material the look is the renderer's colour, lit, with no effects.
  if (material == nullptr) return look;
  const Reader read(*material, log);
  look.Lit = material->Shader != "Unlit";
  // Only red, green and blue are replaced. The alpha stays, and _Alpha then scales it: 0.8 with an
  // _Alpha of 0.5 gives 0.4.
  if (const auto part = PartColour(renderer, read)) look.Base = {part->r, part->g, part->b, look.Base.a};
  if (const auto alpha = read.Number("_Alpha")) look.Base.a *= Mathf::Clamp01(*alpha);

  const auto emissionColour = read.Colour("_EmissionColor");
  const auto strength = read.Number("_EmissionStrength");
  const auto multiply = read.Number("_EmissiveMultiply");
  // Any one of the three is enough: a surface red of 0.5 with only a strength of 2 glows at 0.5 *
  // 2 * 1 = 1.
  if (emissionColour || strength || multiply) {
    look.Emission = Rgb(emissionColour.value_or(look.Base)) * strength.value_or(1.0f) * multiply.value_or(1.0f);
  }
  // A power of 0 or less means no rim, and _RimColor is then not read at all.
  if (const auto power = read.Number("_RimPower"); power && *power > 0) {
    look.RimPower = *power;
    look.RimColor = Rgb(read.Colour("_RimColor").value_or(Color::white));
  }
  if (const auto range = read.Number("_AthmosphereRange")) look.Atmosphere = Mathf::Clamp01(*range);
  if (const auto slice = read.Number("_SliceAmount")) look.Slice = Mathf::Clamp01(*slice);
  // One number sets both the shell and the lift; a negative one counts as 0, so nothing sinks.
  if (const auto height = read.Number("_Height")) look.Shell = look.Lift = std::max(*height, 0.0f);
  look.Texture = material->GetTexture(Material::MainTexture);
  if (const auto strength = read.Number("_TexStrength")) look.TexStrength = Mathf::Clamp01(*strength);
  // Comes last because it replaces the whole base colour, including the alpha that _Alpha has
  // scaled. An emission taken from the surface colour keeps the earlier one.
  if (const auto hidden = read.Colour("_ColorHidden")) {
    look.Base = *hidden;
    look.Lit = false;
    look.OverEverything = true;
  }
  return look;
}

}  // namespace engine::sdl
