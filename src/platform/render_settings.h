#pragma once
// Scene-wide look: ambient light, fog and smooth edges. Reached as world.Service<RenderSettings>();
// a scene sets it with a SceneRenderSettings component, and the game switches fog with the AR
// camera.

#include "platform/fields.h"
#include "platform/math.h"

namespace engine {

class World;

class RenderSettings {
 public:
  enum class FogMode { Linear, Exponential, ExponentialSquared };
  // Smooth edges (multisampling). Automatic: on a graphics card, whose window has samples of its
  // own (or, where the display offers none, through a multisampled framebuffer); off on a
  // software renderer, where it costs more than the frame may. On: also on a software renderer.
  // Off: no multisampled framebuffer (a window with samples keeps them).
  enum class EdgeSmoothing { Automatic, On, Off };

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
  EdgeSmoothing AntiAliasing = EdgeSmoothing::Automatic;

  // How much of a surface's own colour survives at `distance` from the camera: 1 without fog,
  // falling towards 0 in thick fog.
  [[nodiscard]] float FogFactor(float distance) const;
};

template <>
struct EnumNames<RenderSettings::FogMode> {
  static constexpr const char* Names[] = {"Linear", "Exponential", "ExponentialSquared"};
};

template <>
struct EnumNames<RenderSettings::EdgeSmoothing> {
  static constexpr const char* Names[] = {"Automatic", "On", "Off"};
};

}  // namespace engine
