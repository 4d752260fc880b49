#pragma once
// Draws the 3D part of a world: the sun's shadow map, then for each camera, in rising depth, the
// lit meshes in the looks their materials ask for (material_look.h): opaque ones first, near to far
// with the copies of one mesh in one look in one instanced draw, then the first camera's sky (a
// gradient to the fog's colour when the scene has fog) or camera picture where they left the view
// empty, then the see-through ones far to near and the particle effects. Only reads the world;
// every change of GL state goes through GlState.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "backends/sdl/camera_picture_renderer.h"
#include "backends/sdl/gl_instances.h"
#include "backends/sdl/gl_mesh.h"
#include "backends/sdl/gl_shader.h"
#include "backends/sdl/material_look.h"
#include "backends/sdl/multisample_target.h"
#include "backends/sdl/particle_renderer.h"
#include "backends/sdl/shadow_casters.h"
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
    float Distance;  // from the camera
    float Grow = 0;  // a glowing shell: this much bigger on every side
    // Where and how it is drawn (Place).
    Matrix4x4 Model{};
    const GlMesh* Mesh = nullptr;
    bool Clockwise = true;  // its triangles' front face; a mirroring scale turns them round
    bool Shadowed = false;  // lit, receives shadows, and the shadow map sees it
  };
  // How a camera sees: where a point lands, and how many pixels a unit across takes at depth 1.
  struct View {
    Matrix4x4 ViewProjection;
    float PixelsPerUnit;
  };
  // What every mesh of one camera's view shares.
  struct Frame {
    const SceneLighting& Lighting;
    Matrix4x4 ViewProjection;
    Vector3 Eye;
  };

  // The cameras' views into the framebuffer bound.
  void DrawCameras(World& world, int width, int height);
  // Whether the scene is drawn through the multisampled framebuffer (RenderSettings::AntiAliasing).
  [[nodiscard]] bool SmoothEdges(World& world);
  // Renders the shadow map of the world's sun; false without a sun or anything to shadow.
  bool CastShadows(World& world, int width, int height);
  // Clears to the colour behind everything: the fog's under a sky, else the camera's background.
  void ClearBehind(World& world, const Camera& camera);
  // The sky, or the camera picture, where nothing is drawn yet.
  void PaintBehind(World& world, const Camera& camera, const Matrix4x4& viewProjection, int width, int height);
  // A fogged scene without a camera picture has a sky.
  [[nodiscard]] static bool HasSky(World& world);
  void DrawCamera(World& world, const Camera& camera, bool first, int width, int height);
  // Where the item is drawn, and in what mesh: a round shape in as many segments as its size on
  // screen needs.
  void Place(Item& item, const View& sight);
  [[nodiscard]] static int Segments(const Item& item, const View& sight);
  // Copies that one instanced draw can draw.
  [[nodiscard]] static bool SameDraw(const Item& a, const Item& b);
  // The items with the copies of one draw together, the groups in the order of their first items.
  [[nodiscard]] static std::vector<Item> GroupedByDraw(const std::vector<Item>& items);
  // The item's per-instance attributes (the lit shader's) into _instanceData.
  void AddInstance(const Item& item);
  // The items, whose instances start at `base`: neighbours that SameDraw in one draw. Opaque ones
  // write depth.
  void DrawItems(const Frame& frame, const std::vector<Item>& items, std::size_t base, bool opaque);
  void DrawCopies(const Frame& frame, const Item& item, std::size_t first, std::size_t count, bool opaque);
  [[nodiscard]] static Item Shell(const Item& of);
  [[nodiscard]] static Matrix4x4 ModelOf(const Item& item);
  // Point lights, the material effects and shadows cost a software renderer dearly even where
  // they are not used: each has shader variants of its own, made when a scene first needs them.
  [[nodiscard]] static int Variant(bool pointLights, bool effects, bool shadows);
  [[nodiscard]] GlShader& LitShader(int variant);
  // A shape's triangles twice: with a normal a face for the lit shader, by shared corners for the
  // shadow map.
  struct ShapeMeshes {
    explicit ShapeMeshes(const std::vector<MeshVertex>& vertices)
        : Faces(vertices), Corners(PrimitiveMesh::SharedCorners(vertices)) {}
    GlMesh Faces;
    GlMesh Corners;
  };
  [[nodiscard]] const ShapeMeshes& MeshFor(PrimitiveShape shape, Vector3 size,
                                           int segments = PrimitiveMesh::MostSegments);

  std::array<std::unique_ptr<GlShader>, 8> _lit;
  std::array<bool, 8> _prepared{};        // the variant has this camera's lighting and view
  GlInstances _instances;                 // the lit shader's per-instance attributes
  std::vector<float> _instanceData;       // of this camera's items
  std::unique_ptr<ShadowMap> _shadowMap;  // made when a scene first has a sun
  ShadowCasters _casters;
  bool _shadows = false;  // this frame's map is drawn
  SkyRenderer _sky;
  ParticleRenderer _particles;
  CameraPictureRenderer _picture;
  MultisampleTarget _multisample;
  struct Context {
    bool Software;       // a software renderer
    bool WindowSamples;  // the window is multisampled already
  };
  std::optional<Context> _context;  // asked on the first frame
  WrongKindLog _wrongKinds;
  TextureLibrary _textures;
  std::map<std::pair<PrimitiveShape, int>, std::unique_ptr<ShapeMeshes>> _unitMeshes;  // by segments
  std::map<std::tuple<float, float, float, int>, std::unique_ptr<ShapeMeshes>> _capsules;
};

}  // namespace engine::sdl
