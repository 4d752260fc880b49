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
}

void SceneRenderSettings::Awake() { GetWorld().Service<RenderSettings>() = Settings; }

}  // namespace engine
