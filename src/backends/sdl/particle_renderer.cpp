/*
 * Gathers the visible particles of the world into one list, sorts it by distance from the camera
 * and uploads it as per-instance data for a single draw of a shared quad. The constructor fixes
 * how the instance buffer feeds the shader, so the Instance layout, the attribute setup and the
 * shader inputs must change together.
 */
#include "backends/sdl/particle_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <string>

#include "backends/sdl/gl_state.h"
#include "backends/sdl/scene_lighting.h"
#include "platform/particle_system.h"
#include "platform/render_registry.h"
#include "platform/world.h"

namespace engine::sdl {
namespace {

// The corner is added after the view transform, so the quad faces the camera however it turns. Fog
// is worked out once at the particle's center, by a function from the lighting text put in front.
constexpr const char* ParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vCorner;
out vec4 vColor;
out float vFog;
void main() {
  vec4 center = uView * vec4(aCenterSize.xyz, 1.0);
  center.xy += aCorner * aCenterSize.w;
  vCorner = aCorner;
  vColor = aColor;
  vFog = FogFactor(aCenterSize.xyz);
  gl_Position = uProjection * center;
}
)";

// Full opacity up to 0.25 from the center, half at 0.375 and none from 0.5, which cuts the quad's
// corners away.
constexpr const char* ParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in float vFog;
out vec4 fragColor;
void main() {
  float edge = 1.0 - smoothstep(0.25, 0.5, length(vCorner));
  if (edge <= 0.0) discard;
  fragColor = vec4(ApplyFog(vColor.rgb, vFog), vColor.a * edge);
}
)";

}  // namespace

ParticleRenderer::ParticleRenderer(const char* vertexLighting, const char* fragmentLighting)
    : _shader("Particles", std::string(vertexLighting) + ParticleVertex,
              std::string(fragmentLighting) + ParticleFragment),
      _quad(-0.5f, 0.5f) {
  glGenBuffers(1, &_instances);
  _quad.Bind();
  glBindBuffer(GL_ARRAY_BUFFER, _instances);
  glEnableVertexAttribArray(1);
  // Four floats are read from Center, which has three: the fourth is Size, arriving as
  // aCenterSize.w. The two fields must stay adjacent.
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                        reinterpret_cast<const void*>(offsetof(Instance, Center)));
  // A divisor of 1 advances the attribute once per particle instead of once per corner.
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                        reinterpret_cast<const void*>(offsetof(Instance, Color)));
  glVertexAttribDivisor(2, 1);
  GlState::Current().BindVertexArray(0);
}

ParticleRenderer::~ParticleRenderer() { glDeleteBuffers(1, &_instances); }

void ParticleRenderer::Draw(World& world, const SceneLighting& lighting, const Matrix4x4& view,
                            const Matrix4x4& projection) {
  _batch.clear();
  _depths.clear();
  for (const ParticleSystem* system : world.Service<RenderRegistry>().ParticleSystems()) {
    for (const ParticleSystem::Particle& p : system->Particles()) {
      const Vector3 at = system->WorldPosition(p);
      const float size = system->SizeOf(p);
      const Color c = system->ColorOf(p);
      // Skipped before either list grows, so _batch and _depths keep matching indices.
      if (size <= 0 || c.a <= 0) continue;
      _batch.push_back({{at.x, at.y, at.z}, size, {c.r, c.g, c.b, c.a}});
      _depths.push_back(view.MultiplyPoint3x4(at).z);  // the camera looks down -z: smaller is farther
    }
  }
  if (_batch.empty()) return;
  std::vector<std::size_t> order(_batch.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Sorts indices, not particles, so each depth stays with its particle. A particle at z = -10
  // comes before one at z = -2, letting nearer ones blend over farther ones.
  std::sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) { return _depths[a] < _depths[b]; });
  std::vector<Instance> sorted;
  sorted.reserve(order.size());
  for (const std::size_t i : order) sorted.push_back(_batch[i]);

  _shader.Use();
  lighting.Apply(_shader);
  _shader.Set("uView", view);
  _shader.Set("uProjection", projection);
  _quad.Bind();
  glBindBuffer(GL_ARRAY_BUFFER, _instances);
  // Replaces the whole buffer on each call, so its size follows the number of visible particles.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sorted.size() * sizeof(Instance)), sorted.data(),
               GL_STREAM_DRAW);
  _quad.Draw(static_cast<int>(sorted.size()));
}

}  // namespace engine::sdl
