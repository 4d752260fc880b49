#pragma once
// Scene-wide look: ambient light and fog. Reached as world.Service<RenderSettings>(); a scene sets
// it with a SceneRenderSettings component, and the game switches fog with the AR camera.

#include "platform/fields.h"
#include "platform/math.h"

namespace engine {

class World;

class RenderSettings {
 public:
  enum class FogMode { Linear, Exponential, ExponentialSquared };

  RenderSettings() = default;
  explicit RenderSettings(World& /*world*/) {}

  Color AmbientLight{0.21f, 0.23f, 0.26f, 1.0f};
  bool Fog = false;
  Color FogColor{0.5f, 0.5f, 0.5f, 1.0f};
  FogMode Mode = FogMode::ExponentialSquared;
  // Exponential modes.
  float FogDensity = 0.01f;
  // Linear mode: clear up to the start, fully fogged from the end.
  float FogStartDistance = 0;
  float FogEndDistance = 300;

  // How much of a surface's own colour survives at `distance` from the camera: 1 without fog,
  // falling towards 0 in thick fog.
  [[nodiscard]] float FogFactor(float distance) const;
};

template <>
struct EnumNames<RenderSettings::FogMode> {
  static constexpr const char* Names[] = {"Linear", "Exponential", "ExponentialSquared"};
};

}  // namespace engine
