#pragma once
// The one place the renderer reads the game's material names. What a mesh renderer's material
// asks of the lit shader: the properties the renderer honours, read once per draw. Every other
// property is ignored; one of these names holding the wrong kind of value (a colour where a
// number belongs, or the other way round) is logged once per material and property, and left
// out.
//
//   "_Color"              the surface colour (times the renderer's Tint)
//   "_Alpha"              multiplies the colour's alpha
//   "_EmissionColor", "_EmissionStrength", "_EmissiveMultiply"
//                         own light: the colour (the surface's when absent) times both numbers
//                         (each 1 when absent; no glow when all three are absent)
//   "_MainTex", "_TexStrength"
//                         a picture wrapped round the object as on a globe (its top row at the
//                         top, its left edge at the back), multiplying the colour; the strength
//                         (0-1, 1 when absent) is how much of it shows over plain white
//   "_RimPower"           rim light: the edges facing away from the eye light up in "_RimColor"
//                         (white when absent), pow(1 - facing, power); higher is a thinner rim
//   "_AthmosphereRange"   an atmosphere: the surface shows only near its outline, fully at the
//                         edge and fading to nothing this fraction (0-1) of the way inwards
//   "_SliceAmount"        a dissolve: this fraction (0-1) of the surface is cut away in small
//                         squares, with a glowing seam along the cut
//   "_Height"             a glow this far (object units) around the surface, in the emission
//                         colour (the surface's when there is none), fading outwards, and the
//                         object (glow and all) raised by as much (the trophies' pulse and bob)
//   "_HairColor", "_SkinColor"
//                         the colour of the parts tagged "Hair" and "Skin" (an avatar's material
//                         is shared by all its parts; the tag says which part is which)
//   "_ColorHidden"        drawn in this colour, unlit, blended by its alpha, over everything
//                         (seen through what stands in front of it)
//   shader "Unlit"        no scene lighting
//
// A UI graphic's material: the keyword "GLOW_ON" gives a text a soft halo in "_GlowColor" (a warm
// white when absent).

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "platform/math.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace engine::sdl {

// Materials and properties already logged for a wrong kind.
class WrongKindLog {
 public:
  // True the first time for this material and property.
  bool First(const Material& material, const char* property);

 private:
  std::set<std::pair<const Material*, std::string>> _logged;
};

struct MaterialLook {
  Color Base = Color::white;  // alpha included
  Vector3 Emission;
  bool Lit = true;
  float RimPower = 0;  // 0: no rim
  Vector3 RimColor{1, 1, 1};
  float Atmosphere = 0;      // 0: none
  float Slice = 0;           // 0: nothing cut
  float Shell = 0;           // 0: no glowing shell
  float Lift = 0;            // raised this far (world units)
  float Halo = 0;            // a shell's look: this opaque where it meets the surface, clear at its outline
  std::string_view Texture;  // resource path; empty: none
  float TexStrength = 1;
  bool OverEverything = false;

  [[nodiscard]] static MaterialLook Of(const MeshRenderer& renderer, WrongKindLog& log);
  // A UI graphic's glow; none without a material or its keyword.
  [[nodiscard]] static std::optional<Color> UiGlow(const Material* material);

  // Needs the shader's effects (rim, atmosphere, dissolve).
  [[nodiscard]] bool Effects() const {
    return RimPower > 0 || Atmosphere > 0 || Slice > 0 || Halo > 0 || !Texture.empty();
  }
  [[nodiscard]] bool SeeThrough() const { return Base.a < 0.999f || Atmosphere > 0 || Halo > 0 || OverEverything; }
};

}  // namespace engine::sdl
