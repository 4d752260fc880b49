#include "backends/sdl/shadow_map.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "backends/sdl/gl_mesh.h"
#include "backends/sdl/gl_state.h"
#include "platform/log.h"

namespace engine::sdl {
namespace {

constexpr const char* DepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";

constexpr const char* DepthFragment = R"(
void main() {}
)";

// Texels of the map between a surface and the point it is compared at, along its normal: no
// surface shadows itself, and thin walls still cast.
constexpr float NormalOffsetTexels = 1.5f;

// An orthographic projection of the box [-x, x] by [-y, y] by [near, far] in front of the eye.
Matrix4x4 Orthographic(float halfWidth, float halfHeight, float nearPlane, float farPlane) {
  Matrix4x4 m;
  m.At(0, 0) = 1 / halfWidth;
  m.At(1, 1) = 1 / halfHeight;
  m.At(2, 2) = -2 / (farPlane - nearPlane);
  m.At(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
  return m;
}

}  // namespace

// Four taps a texel and a half apart, each a filtered comparison of four texels: a soft edge about
// three texels wide.
const char* const ShadowMap::VertexGlsl = R"(
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
vec4 ShadowCoordinate(vec3 world, vec3 normal) {
  return uShadowMatrix * vec4(world + normal * uShadowNormalOffset, 1.0);
}
)";

const char* const ShadowMap::FragmentGlsl = R"(
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowTexel;
float SunlitShare(vec4 coordinate) {
  vec3 p = coordinate.xyz;
  if (p.z >= 1.0) return 1.0;
  float d = 0.75 * uShadowTexel;
  float lit = texture(uShadowMap, p + vec3(-d, -d, 0.0)) + texture(uShadowMap, p + vec3(d, -d, 0.0)) +
              texture(uShadowMap, p + vec3(-d, d, 0.0)) + texture(uShadowMap, p + vec3(d, d, 0.0));
  return lit * 0.25;
}
)";

ShadowMap::ShadowMap() : _depth("Shadow depth", DepthVertex, DepthFragment) {
  GlState& state = GlState::Current();
  glGenTextures(1, &_texture);
  state.BindTexture(Unit, _texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, Size, Size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &_framebuffer);
  state.BindFramebuffer(_framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _texture, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error("The shadow map's framebuffer is not complete: no shadows");
  }
  state.BindFramebuffer(0);
}

ShadowMap::~ShadowMap() {
  GlState& state = GlState::Current();
  state.Deleted(_texture);
  glDeleteTextures(1, &_texture);
  if (state.BoundFramebuffer() == _framebuffer) state.BindFramebuffer(0);
  glDeleteFramebuffers(1, &_framebuffer);
}

void ShadowMap::Begin(Vector3 sunDirection, const Box& around) {
  const Vector3 centre = (around.Min + around.Max) * 0.5f;
  const float radius = std::max(Vector3::Distance(around.Min, around.Max) * 0.5f, 0.5f);
  const Vector3 forward = sunDirection.Normalized();
  const Vector3 up = std::abs(forward.y) > 0.99f ? Vector3::forward : Vector3::up;
  const Vector3 eye = centre - forward * (radius * 2);
  const Matrix4x4 view = Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) *
                         Matrix4x4::TRS(eye, Quaternion::LookRotation(forward, up), Vector3::one).Inverse();
  _lightViewProjection = Orthographic(radius, radius, radius, radius * 3) * view;
  _worldPerTexel = 2 * radius / static_cast<float>(Size);

  GlState& state = GlState::Current();
  state.BindFramebuffer(_framebuffer);
  state.Viewport(Size, Size);
  state.SetDepth(DepthTest::LessEqual, true);
  state.SetBlend(false);
  state.SetCull(Cull::None);
  glClear(GL_DEPTH_BUFFER_BIT);
  _depth.Use();
  _depth.Set("uLightViewProjection", _lightViewProjection);
}

void ShadowMap::Cast(const Matrix4x4& model, const GlMesh& mesh) {
  _depth.Set("uModel", model);
  mesh.Draw();
}

void ShadowMap::End(int width, int height) {
  GlState& state = GlState::Current();
  state.BindFramebuffer(0);
  state.Viewport(width, height);
}

void ShadowMap::Apply(GlShader& shader) const {
  // Clip space (-1..1) to the texture's 0..1.
  Matrix4x4 toTexture = Matrix4x4::Scale({0.5f, 0.5f, 0.5f});
  toTexture.At(0, 3) = toTexture.At(1, 3) = toTexture.At(2, 3) = 0.5f;
  shader.Set("uShadowMatrix", toTexture * _lightViewProjection);
  shader.Set("uShadowNormalOffset", NormalOffsetTexels * _worldPerTexel);
  shader.Set("uShadowTexel", 1.0f / static_cast<float>(Size));
  shader.Set("uShadowMap", Unit);
  GlState::Current().BindTexture(Unit, _texture);
}

}  // namespace engine::sdl
