#pragma once
// The light of a scene as the shaders take it: ambient (from above and below), up to MaxLights
// directional and as many point lights, fog, the camera. The shader side: VertexGlsl has
// DirectionalLight(normal) (ambient included), which is SkyLight(normal) (all but the sun) plus
// SunLight(normal) (the first directional light, the one that casts shadows), and
// FogFactor(position); FragmentGlsl has PointLight(position, normal) and ApplyFog(colour,
// fogFactor).

#include <optional>

#include "platform/math.h"

namespace engine {
class World;
}

namespace engine::sdl {

class GlShader;

class SceneLighting {
 public:
  static constexpr int MaxLights = 8;
  static const char* const VertexGlsl;
  static const char* const FragmentGlsl;

  // Reads the world's lights and render settings, as seen from `cameraPosition`.
  SceneLighting(World& world, Vector3 cameraPosition);

  void Apply(GlShader& shader) const;
  [[nodiscard]] int PointLights() const { return _pointCount; }
  // Towards the sun (the first directional light); none without one.
  [[nodiscard]] std::optional<Vector3> TowardsSun() const;

 private:
  struct ShaderLight {
    Vector3 Where;  // towards a directional light; a point light's position
    Vector3 Color;  // times intensity
    float Range = 0;
  };

  World& _world;
  Vector3 _camera;
  ShaderLight _directional[MaxLights];
  ShaderLight _point[MaxLights];
  int _directionalCount = 0;
  int _pointCount = 0;
};

}  // namespace engine::sdl
