/*
 * Draws depth from the light into two square maps and hands the second one to the lit shader.
 * BeginStill sets the light matrix and clears the kept map, BeginMoving brings the frame's map up
 * to date from it, Cast draws into whichever was begun, and End goes back to the window. Later
 * frames can start at BeginMoving as long as the light and the still casters hold. Apply must use
 * the matrix that the maps were drawn with, so both sides read _lightViewProjection.
 */
#include "backends/sdl/shadow_map.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "backends/sdl/gl_mesh.h"
#include "backends/sdl/gl_state.h"
#include "platform/log.h"

namespace engine::sdl {
namespace {

constexpr const char* DepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 aModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * aModel * vec4(aPosition, 1.0); }
)";

constexpr const char* DepthFragment = R"(
void main() {}
)";

// Texels of the map between a surface and the point it is compared at, along its normal: no
// surface shadows itself, and thin walls still cast.
constexpr float NormalOffsetTexels = 1.5f;
// Texels round a caster's sphere that its draw may still touch (rounding, the depth's filter).
constexpr int CoverMargin = 2;

// An orthographic projection of the box [-x, x] by [-y, y] by [near, far] in front of the eye.
Matrix4x4 Orthographic(float halfWidth, float halfHeight, float nearPlane, float farPlane) {
  // The last row must stay 0 0 0 1: Covered and the shader read x, y and z without dividing by w.
  Matrix4x4 m;
  m.At(0, 0) = 1 / halfWidth;
  m.At(1, 1) = 1 / halfHeight;
  // The eye looks along -z. With near 1 and far 3 these two are -1 and -2, so z = -1 lands on -1
  // and z = -3 on 1.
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

// A point past the far plane is lit without a lookup, as no depth was kept for it. Three taps
// fully lit and one half lit give 3.5 * 0.25 = 0.875.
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

// Empty rectangles are passed over, not merged: min and max of {0, 0, 0, 0} and {500, 500, 520,
// 520} would stretch the result to the map's corner.
ShadowMap::Texels ShadowMap::Texels::Joined(const Texels& other) const {
  if (other.Empty()) return *this;
  if (Empty()) return other;
  return {std::min(X0, other.X0), std::min(Y0, other.Y0), std::max(X1, other.X1), std::max(Y1, other.Y1)};
}

ShadowMap::Texels ShadowMap::Covered(const Matrix4x4& lightViewProjection, float worldPerTexel, Vector3 centre,
                                     float reach) {
  // Orthographic: clip space is the map's -1..1 without a division.
  const Vector3 at = lightViewProjection.MultiplyPoint3x4(centre);
  // At 0.125 world units per texel, a reach of 1 is 8 texels, 10 with the margin; a centre in the
  // middle of the map covers [502, 522).
  const float texels = reach / worldPerTexel + CoverMargin;
  const auto texel = [](float clip) { return (clip * 0.5f + 0.5f) * static_cast<float>(Size); };
  // Clamped before the cast, so a far-off value cannot overflow the int. A sphere wholly beyond
  // one side gets both its edges on that side, which makes the rectangle empty.
  const auto inside = [](float t) { return static_cast<int>(std::clamp(t, 0.0f, static_cast<float>(Size))); };
  return {inside(std::floor(texel(at.x) - texels)), inside(std::floor(texel(at.y) - texels)),
          inside(std::ceil(texel(at.x) + texels)), inside(std::ceil(texel(at.y) + texels))};
}

// Half the diagonal reaches the corners. The floor of 0.5 keeps a box of a single point from
// making Orthographic divide by zero.
float ShadowMap::Box::Radius() const { return std::max(Vector3::Distance(Min, Max) * 0.5f, 0.5f); }

ShadowMap::Target ShadowMap::MakeTarget() {
  GlState& state = GlState::Current();
  Target target;
  glGenTextures(1, &target.Texture);
  state.BindTexture(Unit, target.Texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, Size, Size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // A lookup beyond the map reads its edge texel instead of wrapping round to a caster on the far
  // side.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // sampler2DShadow needs the compare mode; with linear filtering the comparisons are blended, not
  // the depths.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &target.Framebuffer);
  state.BindFramebuffer(target.Framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, target.Texture, 0);
  // Only depth is attached, so colour drawing and reading are both switched off; desktop GL may
  // otherwise call the framebuffer incomplete.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error("The shadow map's framebuffer is not complete: no shadows");
  }
  state.BindFramebuffer(0);
  return target;
}

// The state is told of each name around its deletion because GL may give the same number to a new
// object.
void ShadowMap::Drop(Target& target) {
  GlState& state = GlState::Current();
  state.Deleted(target.Texture);
  glDeleteTextures(1, &target.Texture);
  state.DeletedFramebuffer(target.Framebuffer);
  glDeleteFramebuffers(1, &target.Framebuffer);
}

// A mat4 attribute takes four vec4 locations, so aModel at location 2 fills 2 to 5.
ShadowMap::ShadowMap()
    : _depth("Shadow depth", DepthVertex, DepthFragment),
      _instances({{2, 4}, {3, 4}, {4, 4}, {5, 4}}),
      _still(MakeTarget()),
      _frame(MakeTarget()) {}

ShadowMap::~ShadowMap() {
  Drop(_still);
  Drop(_frame);
}

void ShadowMap::BeginStill(Vector3 sunDirection, const Box& around) {
  const Vector3 centre = around.Centre();
  const float radius = around.Radius();
  const Vector3 forward = sunDirection.Normalized();
  // A sun almost straight up or down would run parallel to the usual up vector and leave the
  // view's roll undefined.
  const Vector3 up = std::abs(forward.y) > 0.99f ? Vector3::forward : Vector3::up;
  // Two radii back, the sphere round the casters spans depths from one radius to three, just the
  // near and far planes below.
  const Vector3 eye = centre - forward * (radius * 2);
  // The rotation looks along +z; the flip turns that into the -z that Orthographic expects.
  const Matrix4x4 view = Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) *
                         Matrix4x4::TRS(eye, Quaternion::LookRotation(forward, up), Vector3::one).Inverse();
  _lightViewProjection = Orthographic(radius, radius, radius, radius * 3) * view;
  _worldPerTexel = 2 * radius / static_cast<float>(Size);
  // A new matrix or new still casters make the whole frame's map stale, so the next BeginMoving
  // copies all of it.
  _copyAll = true;
  _moving = false;

  GlState& state = GlState::Current();
  state.BindFramebuffer(_still.Framebuffer);
  state.Viewport(Size, Size);
  // Depth writes must be on before the clear, which obeys the depth mask.
  state.SetDepth(DepthTest::LessEqual, true);
  state.SetBlend(false);
  state.SetCull(Cull::None);
  glClear(GL_DEPTH_BUFFER_BIT);
  _depth.Use();
  _depth.Set("uLightViewProjection", _lightViewProjection);
}

void ShadowMap::BeginMoving() {
  GlState& state = GlState::Current();
  // The last frame's moving casters are wiped by copying the kept map over where they were.
  const Texels copy = _copyAll ? Texels{0, 0, Size, Size} : _changed;
  // GL allows a depth blit only with nearest filtering and matching depth formats; MakeTarget
  // gives both maps the same one.
  if (!copy.Empty()) {
    state.BindFramebuffers(_still.Framebuffer, _frame.Framebuffer);
    glBlitFramebuffer(copy.X0, copy.Y0, copy.X1, copy.Y1, copy.X0, copy.Y0, copy.X1, copy.Y1, GL_DEPTH_BUFFER_BIT,
                      GL_NEAREST);
  }
  _copyAll = false;
  _moving = true;
  // Emptied only after the copy has used it; Cast then gathers this frame's rectangles for the
  // next copy.
  _changed = {};
  state.BindFramebuffer(_frame.Framebuffer);
  state.Viewport(Size, Size);
  state.SetDepth(DepthTest::LessEqual, true);
  state.SetBlend(false);
  state.SetCull(Cull::None);
  _depth.Use();
  _depth.Set("uLightViewProjection", _lightViewProjection);
}

void ShadowMap::Cast(std::vector<Shape> shapes) {
  if (shapes.empty()) return;
  // Brings equal meshes together so that each group can go out as one instanced draw.
  std::stable_sort(shapes.begin(), shapes.end(), [](const Shape& a, const Shape& b) { return a.Mesh < b.Mesh; });
  _models.clear();
  for (const Shape& s : shapes) {
    _models.insert(_models.end(), std::begin(s.Model->Values), std::end(s.Model->Values));
    // Still casters are in both maps, so only moving ones make the frame's map differ.
    if (_moving) _changed = _changed.Joined(Covered(_lightViewProjection, _worldPerTexel, s.Centre, s.Reach));
  }
  _instances.Upload(_models);
  std::size_t first = 0;
  // Runs one step past the end to draw the last group: meshes A, A, B give A from 0 for 2, then B
  // from 2 for 1.
  for (std::size_t i = 1; i <= shapes.size(); ++i) {
    if (i < shapes.size() && shapes[i].Mesh == shapes[first].Mesh) continue;
    _instances.Draw(*shapes[first].Mesh, static_cast<int>(first), static_cast<int>(i - first));
    first = i;
  }
}

void ShadowMap::End(int width, int height) {
  GlState& state = GlState::Current();
  state.BindFramebuffer(0);
  state.Viewport(width, height);
}

void ShadowMap::Apply(GlShader& shader) const {
  // Clip space (-1..1) to the texture's 0..1.
  Matrix4x4 toTexture = Matrix4x4::Scale({0.5f, 0.5f, 0.5f});
  // Depth is shifted too, since the texture stores 0 to 1: a clip z of -0.5 becomes 0.25.
  toTexture.At(0, 3) = toTexture.At(1, 3) = toTexture.At(2, 3) = 0.5f;
  shader.Set("uShadowMatrix", toTexture * _lightViewProjection);
  shader.Set("uShadowNormalOffset", NormalOffsetTexels * _worldPerTexel);
  shader.Set("uShadowTexel", 1.0f / static_cast<float>(Size));
  shader.Set("uShadowMap", Unit);
  GlState::Current().BindTexture(Unit, _frame.Texture);
}

}  // namespace engine::sdl
