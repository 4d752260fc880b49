#include "platform/scene_render_settings.h"

#include "platform/world.h"

namespace engine {

void SceneRenderSettings::Fields(FieldVisitor& f) {
  f("AmbientLight", Settings.AmbientLight);
  f("Fog", Settings.Fog);
  f("FogColor", Settings.FogColor);
  f("FogMode", Settings.Mode);
  f("FogDensity", Settings.FogDensity);
  f("FogStartDistance", Settings.FogStartDistance);
  f("FogEndDistance", Settings.FogEndDistance);
  f("AntiAliasing", Settings.AntiAliasing);
}

void SceneRenderSettings::Awake() {
  // A scene that does not ask for smooth edges keeps the choice made before it.
  RenderSettings& settings = GetWorld().Service<RenderSettings>();
  const RenderSettings::EdgeSmoothing before = settings.AntiAliasing;
  settings = Settings;
  if (Settings.AntiAliasing == RenderSettings::EdgeSmoothing::Automatic) settings.AntiAliasing = before;
}

}  // namespace engine
