#include "backends/sdl/scene_lighting.h"

#include <cmath>

#include "backends/sdl/gl_shader.h"
#include "platform/game_object.h"
#include "platform/light.h"
#include "platform/render_registry.h"
#include "platform/render_settings.h"
#include "platform/world.h"

namespace engine::sdl {

// Soft light for children's eyes: diffuse wraps a little past the terminator, so the shadow side
// of a block is darker but never black. A software renderer pays for every instruction of every
// pixel, so what can be is worked out per vertex: directional light is the same all over a flat
// face, and fog (as RenderSettings::FogFactor) varies slowly enough. Point lights are per pixel.
const char* const SceneLighting::VertexGlsl = R"(
uniform vec3 uAmbient;
uniform int uDirectionalCount;
uniform vec3 uLightDirection[8];
uniform vec3 uDirectionalColor[8];
uniform vec3 uCameraPosition;
uniform int uFogMode;
uniform vec3 uFogParams;

vec3 DirectionalLight(vec3 normal) {
  vec3 light = uAmbient;
  for (int i = 0; i < uDirectionalCount; ++i) {
    light += uDirectionalColor[i] * max((dot(normal, uLightDirection[i]) + 0.25) / 1.25, 0.0);
  }
  return light;
}

float FogFactor(vec3 position) {
  if (uFogMode == 0) return 1.0;
  float d = distance(position, uCameraPosition);
  float f = 1.0;
  if (uFogMode == 1) {
    f = uFogParams.y <= uFogParams.x ? (d < uFogParams.y ? 1.0 : 0.0)
                                      : (uFogParams.y - d) / (uFogParams.y - uFogParams.x);
  } else if (uFogMode == 2) {
    f = exp(-uFogParams.z * d);
  } else {
    f = exp(-(uFogParams.z * d) * (uFogParams.z * d));
  }
  return clamp(f, 0.0, 1.0);
}
)";

const char* const SceneLighting::FragmentGlsl = R"(
uniform int uPointCount;
uniform vec3 uLightPosition[8];
uniform vec3 uPointColor[8];
uniform float uLightRange[8];
uniform vec4 uFogColor;

vec3 PointLight(vec3 position, vec3 normal) {
  vec3 light = vec3(0.0);
  for (int i = 0; i < uPointCount; ++i) {
    vec3 offset = uLightPosition[i] - position;
    float d = length(offset);
    float r = clamp(d / uLightRange[i], 0.0, 1.0);
    float fade = (1.0 - r * r) * (1.0 - r * r);
    light += uPointColor[i] * max((dot(normal, offset / max(d, 1e-4)) + 0.25) / 1.25, 0.0) * fade;
  }
  return light;
}

vec3 ApplyFog(vec3 color, float fog) { return mix(uFogColor.rgb, color, fog); }
)";

SceneLighting::SceneLighting(World& world, Vector3 cameraPosition) : _world(world), _camera(cameraPosition) {
  for (const Light* light : world.Service<RenderRegistry>().Lights()) {
    const Transform& t = light->GetTransform();
    const Color c = light->LightColor * light->Intensity;
    const Vector3 color{c.r, c.g, c.b};
    if (light->Type == Light::LightType::Directional) {
      if (_directionalCount < MaxLights) _directional[_directionalCount++] = {-t.Forward(), color, 0};
    } else if (_pointCount < MaxLights) {
      _point[_pointCount++] = {t.Position(), color, std::fmax(light->Range, 1e-3f)};
    }
  }
}

void SceneLighting::Apply(GlShader& shader) const {
  const RenderSettings& settings = _world.Service<RenderSettings>();
  shader.Set("uAmbient", Vector3(settings.AmbientLight.r, settings.AmbientLight.g, settings.AmbientLight.b));
  shader.Set("uDirectionalCount", _directionalCount);
  for (int i = 0; i < _directionalCount; ++i) {
    shader.Set(GlShader::Element("uLightDirection", i).c_str(), _directional[i].Where);
    shader.Set(GlShader::Element("uDirectionalColor", i).c_str(), _directional[i].Color);
  }
  shader.Set("uPointCount", _pointCount);
  for (int i = 0; i < _pointCount; ++i) {
    shader.Set(GlShader::Element("uLightPosition", i).c_str(), _point[i].Where);
    shader.Set(GlShader::Element("uPointColor", i).c_str(), _point[i].Color);
    shader.Set(GlShader::Element("uLightRange", i).c_str(), _point[i].Range);
  }
  shader.Set("uCameraPosition", _camera);
  shader.Set("uFogMode", settings.Fog ? static_cast<int>(settings.Mode) + 1 : 0);
  shader.Set("uFogColor", settings.FogColor);
  shader.Set("uFogParams", Vector3(settings.FogStartDistance, settings.FogEndDistance, settings.FogDensity));
}

}  // namespace engine::sdl
