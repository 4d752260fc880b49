#include "backends/sdl/scene_lighting.h"

#include <cmath>

#include "backends/sdl/gl_shader.h"
#include "platform/game_object.h"
#include "platform/light.h"
#include "platform/render_registry.h"
#include "platform/render_settings.h"
#include "platform/world.h"

namespace engine::sdl {
namespace {

// The scene's ambient light as it comes from above and from below; a side gets the mean, a
// little less than the ambient itself.
constexpr float SkyShare = 1.1f;
constexpr float GroundShare = 0.6f;

}  // namespace

// Soft light for children's eyes: diffuse wraps a little past the terminator, so the shadow side
// of a block is darker but never black; the ambient comes from above in the sky's share and from
// below in the ground's (a hemisphere), so tops read brighter than undersides. A software renderer
// pays for every instruction of every pixel, so what can be is worked out per vertex: directional
// light is the same all over a flat face, and fog (as RenderSettings::FogFactor) varies slowly
// enough. Point lights and the sun's shadow are per pixel. The sun is the first directional light.
const char* const SceneLighting::VertexGlsl = R"(
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uDirectionalCount;
uniform vec3 uLightDirection[8];
uniform vec3 uDirectionalColor[8];
uniform vec3 uCameraPosition;
uniform int uFogMode;
uniform vec3 uFogParams;

float Diffuse(vec3 normal, vec3 towardsLight) { return max((dot(normal, towardsLight) + 0.25) / 1.25, 0.0); }

vec3 AmbientLight(vec3 normal) { return mix(uAmbientGround, uAmbientSky, normal.y * 0.5 + 0.5); }

vec3 SunLight(vec3 normal) {
  return uDirectionalCount > 0 ? uDirectionalColor[0] * Diffuse(normal, uLightDirection[0]) : vec3(0.0);
}

// The ambient and every directional light but the sun.
vec3 SkyLight(vec3 normal) {
  vec3 light = AmbientLight(normal);
  for (int i = 1; i < uDirectionalCount; ++i) light += uDirectionalColor[i] * Diffuse(normal, uLightDirection[i]);
  return light;
}

vec3 DirectionalLight(vec3 normal) { return SkyLight(normal) + SunLight(normal); }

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

std::optional<Vector3> SceneLighting::TowardsSun() const {
  if (_directionalCount == 0) return std::nullopt;
  return _directional[0].Where;
}

void SceneLighting::Apply(GlShader& shader) const {
  const RenderSettings& settings = _world.Service<RenderSettings>();
  const Vector3 ambient(settings.AmbientLight.r, settings.AmbientLight.g, settings.AmbientLight.b);
  shader.Set("uAmbientSky", ambient * SkyShare);
  shader.Set("uAmbientGround", ambient * GroundShare);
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
