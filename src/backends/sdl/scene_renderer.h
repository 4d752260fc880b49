#pragma once
// Draws the 3D part of a world: for each camera, in rising depth, the lit meshes (opaque ones
// first, then the see-through ones far to near) and the particle effects. Only reads the world.

#include <map>
#include <memory>
#include <tuple>

#include "backends/sdl/gl_mesh.h"
#include "backends/sdl/gl_shader.h"
#include "backends/sdl/particle_renderer.h"
#include "platform/mesh_renderer.h"

namespace engine {
class Camera;
class World;
}  // namespace engine

namespace engine::sdl {

class SceneLighting;

class SceneRenderer {
 public:
  SceneRenderer();

  // Draws into the current framebuffer of `width` x `height` pixels. Without a camera the
  // screen is cleared to black.
  void Draw(World& world, int width, int height);

 private:
  struct Item {
    const MeshRenderer* Renderer;
    float Distance;  // from the camera, for the see-through ones
  };

  void DrawCamera(World& world, const Camera& camera, bool first);
  void DrawMesh(GlShader& lit, const MeshRenderer& renderer);
  [[nodiscard]] const GlMesh& MeshFor(PrimitiveShape shape, Vector3 size);

  // Point lights cost a software renderer dearly even when there are none: a shader of its own,
  // made when a scene first has one.
  GlShader _lit;
  std::unique_ptr<GlShader> _litWithPoints;
  ParticleRenderer _particles;
  std::map<PrimitiveShape, std::unique_ptr<GlMesh>> _unitMeshes;
  std::map<std::tuple<float, float, float>, std::unique_ptr<GlMesh>> _capsules;
};

}  // namespace engine::sdl
