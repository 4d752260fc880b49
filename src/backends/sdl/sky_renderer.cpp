#include "backends/sdl/sky_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "backends/sdl/gl_state.h"

namespace engine::sdl {
namespace {

// The sky is a grid of cells over the view, its colour worked out at their corners (a software
// renderer pays for every instruction of every pixel): each corner's direction from the eye,
// from the far plane's point under it.
constexpr const char* SkyVertex = R"(
layout(location = 0) in vec2 aCorner;
uniform mat4 uClipToWorld;
uniform vec3 uEye;
uniform vec3 uOverhead;
uniform vec3 uHorizon;
out vec3 vColor;
void main() {
  vec4 far = uClipToWorld * vec4(aCorner, 1.0, 1.0);
  float up = normalize(far.xyz / far.w - uEye).y;
  vColor = mix(uHorizon, uOverhead, smoothstep(0.0, 0.55, up));
  // On the far plane: only where nothing is drawn.
  gl_Position = vec4(aCorner, 1.0, 1.0);
}
)";

constexpr const char* SkyFragment = R"(
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// A grid of cells over the view, each two triangles.
constexpr int Rows = 24;
constexpr int Columns = 8;

std::vector<float> GridCorners() {
  std::vector<float> corners;
  const auto at = [](int i, int count) { return -1 + 2.0f * static_cast<float>(i) / static_cast<float>(count); };
  for (int row = 0; row < Rows; ++row) {
    for (int column = 0; column < Columns; ++column) {
      const float left = at(column, Columns), right = at(column + 1, Columns);
      const float low = at(row, Rows), high = at(row + 1, Rows);
      corners.insert(corners.end(), {left, low, right, low, right, high, left, low, right, high, left, high});
    }
  }
  return corners;
}

// How far up (the y of the unit direction) the view looks at a corner of the screen.
float UpAt(const Matrix4x4& clipToWorld, Vector3 eye, float x, float y) {
  return (clipToWorld.MultiplyPoint(Vector3(x, y, 1)) - eye).Normalized().y;
}

}  // namespace

SkyRenderer::SkyRenderer() : _shader("Sky", SkyVertex, SkyFragment) {
  const std::vector<float> corners = GridCorners();
  GlState& state = GlState::Current();
  glGenVertexArrays(1, &_vertexArray);
  glGenBuffers(1, &_buffer);
  state.BindVertexArray(_vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, _buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(float)), corners.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  state.BindVertexArray(0);
}

SkyRenderer::~SkyRenderer() {
  GlState::Current().DeletedVertexArray(_vertexArray);
  glDeleteBuffers(1, &_buffer);
  glDeleteVertexArrays(1, &_vertexArray);
}

void SkyRenderer::Draw(const Matrix4x4& viewProjection, Vector3 eye, Color overhead, Color horizon) {
  const Matrix4x4 clipToWorld = viewProjection.Inverse();
  // A view that sees nothing above the horizon is the horizon's colour all over: the clear's.
  float highest = -1;
  for (const float x : {-1.0f, 1.0f}) {
    for (const float y : {-1.0f, 1.0f}) highest = std::max(highest, UpAt(clipToWorld, eye, x, y));
  }
  if (highest <= 0) return;

  GlState& state = GlState::Current();
  state.SetDepth(DepthTest::LessEqual, false);
  state.SetBlend(false);
  state.SetCull(Cull::None);
  _shader.Use();
  _shader.Set("uClipToWorld", clipToWorld);
  _shader.Set("uEye", eye);
  _shader.Set("uOverhead", Vector3(overhead.r, overhead.g, overhead.b));
  _shader.Set("uHorizon", Vector3(horizon.r, horizon.g, horizon.b));
  state.BindVertexArray(_vertexArray);
  glDrawArrays(GL_TRIANGLES, 0, Rows * Columns * 6);
}

}  // namespace engine::sdl
