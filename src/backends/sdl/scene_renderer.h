#pragma once
// Draws the 3D part of a world: for each camera, in rising depth, the lit meshes (opaque ones
// first, then the see-through ones far to near) in the looks their materials ask for
// (material_look.h) and the particle effects. Only reads the world.

#include <array>
#include <map>
#include <memory>
#include <tuple>

#include "backends/sdl/camera_picture_renderer.h"
#include "backends/sdl/gl_mesh.h"
#include "backends/sdl/gl_shader.h"
#include "backends/sdl/material_look.h"
#include "backends/sdl/particle_renderer.h"
#include "backends/sdl/texture_library.h"
#include "platform/mesh_renderer.h"

namespace engine {
class Camera;
class Resources;
class World;
}  // namespace engine

namespace engine::sdl {

class SceneLighting;

class SceneRenderer {
 public:
  explicit SceneRenderer(const Resources& resources);

  // Draws into the current framebuffer of `width` x `height` pixels: behind everything the
  // world's camera picture when it has one, else the first camera's background colour (black
  // without a camera).
  void Draw(World& world, int width, int height);
  [[nodiscard]] const CameraPictureRenderer& Picture() const { return _picture; }

 private:
  struct Item {
    const MeshRenderer* Renderer;
    MaterialLook Look;
    float Distance;  // from the camera, for the see-through ones
    float Grow = 0;  // a glowing shell: this much bigger on every side
  };
  // What every mesh of one camera's view shares.
  struct Frame {
    const SceneLighting& Lighting;
    Matrix4x4 ViewProjection;
    Vector3 Eye;
  };

  void ClearBehind(World& world, Color sky, int width, int height);
  void DrawCamera(World& world, const Camera& camera, bool first, int width, int height);
  void DrawMesh(const Frame& frame, const Item& item);
  [[nodiscard]] static Item Shell(const Item& of);
  // Point lights and the material effects cost a software renderer dearly even where they are
  // not used: each has shader variants of its own, made when a scene first needs them.
  [[nodiscard]] GlShader& LitShader(bool pointLights, bool effects);
  [[nodiscard]] const GlMesh& MeshFor(PrimitiveShape shape, Vector3 size);

  std::array<std::unique_ptr<GlShader>, 4> _lit;
  std::array<bool, 4> _prepared{};  // the variant has this camera's lighting and view
  const GlShader* _current = nullptr;
  ParticleRenderer _particles;
  CameraPictureRenderer _picture;
  WrongKindLog _wrongKinds;
  TextureLibrary _textures;
  std::map<PrimitiveShape, std::unique_ptr<GlMesh>> _unitMeshes;
  std::map<std::tuple<float, float, float>, std::unique_ptr<GlMesh>> _capsules;
};

}  // namespace engine::sdl
