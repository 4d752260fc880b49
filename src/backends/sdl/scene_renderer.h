#pragma once
// Draws the 3D part of a world: the sun's shadow map, then for each camera, in rising depth, the
// sky (a gradient to the fog's colour when the scene has fog), the lit meshes (opaque ones first,
// then the see-through ones far to near) in the looks their materials ask for (material_look.h)
// and the particle effects. Only reads the world; every change of GL state goes through
// GlState.

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "backends/sdl/camera_picture_renderer.h"
#include "backends/sdl/gl_mesh.h"
#include "backends/sdl/gl_shader.h"
#include "backends/sdl/material_look.h"
#include "backends/sdl/particle_renderer.h"
#include "backends/sdl/shadow_map.h"
#include "backends/sdl/sky_renderer.h"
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

  // Renders the shadow map of the world's sun; false without a sun or anything to shadow.
  bool CastShadows(World& world, int width, int height);
  void ClearBehind(World& world, const Camera& camera, const Matrix4x4& viewProjection, int width, int height);
  void DrawCamera(World& world, const Camera& camera, bool first, int width, int height);
  // Opaque ones write depth.
  void DrawMesh(const Frame& frame, const Item& item, bool opaque);
  [[nodiscard]] static Item Shell(const Item& of);
  [[nodiscard]] static Matrix4x4 ModelOf(const Item& item);
  // Point lights, the material effects and shadows cost a software renderer dearly even where
  // they are not used: each has shader variants of its own, made when a scene first needs them.
  [[nodiscard]] static int Variant(bool pointLights, bool effects, bool shadows);
  [[nodiscard]] GlShader& LitShader(int variant);
  [[nodiscard]] const GlMesh& MeshFor(PrimitiveShape shape, Vector3 size);

  std::array<std::unique_ptr<GlShader>, 8> _lit;
  std::array<bool, 8> _prepared{};  // the variant has this camera's lighting and view
  // What the shadow map was drawn from.
  struct Caster {
    const MeshRenderer* Renderer;
    Matrix4x4 Model;
    bool operator==(const Caster& other) const {
      return Renderer == other.Renderer &&
             std::equal(std::begin(Model.Values), std::end(Model.Values), std::begin(other.Model.Values));
    }
  };
  std::unique_ptr<ShadowMap> _shadowMap;  // made when a scene first has a sun
  std::vector<Caster> _casters;
  Vector3 _towardsSun;
  bool _shadows = false;  // this frame's map is drawn
  SkyRenderer _sky;
  ParticleRenderer _particles;
  CameraPictureRenderer _picture;
  WrongKindLog _wrongKinds;
  TextureLibrary _textures;
  std::map<PrimitiveShape, std::unique_ptr<GlMesh>> _unitMeshes;
  std::map<std::tuple<float, float, float>, std::unique_ptr<GlMesh>> _capsules;
};

}  // namespace engine::sdl
