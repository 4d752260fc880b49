#pragma once
// Draws the live particles of every particle system as soft round billboards facing the camera,
// far to near, in one instanced draw.

#include <vector>

#include "backends/sdl/gl_quad.h"
#include "backends/sdl/gl_shader.h"
#include "platform/matrix4x4.h"

namespace engine {
class World;
}

namespace engine::sdl {

class SceneLighting;

class ParticleRenderer {
 public:
  // The shader snippets of SceneLighting, for fog.
  ParticleRenderer(const char* vertexLighting, const char* fragmentLighting);
  ~ParticleRenderer();
  ParticleRenderer(const ParticleRenderer&) = delete;
  ParticleRenderer& operator=(const ParticleRenderer&) = delete;

  void Draw(World& world, const SceneLighting& lighting, const Matrix4x4& view, const Matrix4x4& projection);

 private:
  struct Instance {
    float Center[3];
    float Size;
    float Color[4];
  };

  GlShader _shader;
  GlQuad _quad;
  unsigned _instances = 0;
  std::vector<Instance> _batch;
  std::vector<float> _depths;
};

}  // namespace engine::sdl
