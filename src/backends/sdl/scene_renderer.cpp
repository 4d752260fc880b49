/*
 * Turns a world into draw calls for the current framebuffer: shadow map first, then one pass per
 * camera. Within a camera's pass, renderers become items holding a look, model matrix and mesh;
 * these are sorted, written to one instance buffer in exactly their drawing order, and drawn as
 * ranges of that buffer. That shared order is the main rule here: after the upload, neither list
 * may be reordered or filtered. Shader variants and meshes are made on first need and kept, while
 * _prepared and _instanceData hold for a single camera. The shadow pass has to run before the
 * cameras, since placing an item asks whether the map sees it.
 */
#include "backends/sdl/scene_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backends/sdl/gl_state.h"
#include "backends/sdl/scene_lighting.h"
#include "platform/camera.h"
#include "platform/camera_picture.h"
#include "platform/game_object.h"
#include "platform/render_registry.h"
#include "platform/render_settings.h"
#include "platform/world.h"

namespace engine::sdl {
namespace {

constexpr const char* LitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
// Per instance (Instance).
layout(location = 2) in mat4 aModel;
layout(location = 6) in mat3 aNormalMatrix;
layout(location = 9) in vec4 aColor;
layout(location = 10) in vec4 aEmissionLit;  // the glow; 1 when lit
layout(location = 11) in vec2 aRimShadows;   // the rim's lift; 1 when it receives shadows
uniform mat4 uViewProjection;
flat out vec4 vColor;
flat out vec3 vEmission;
flat out float vLit;
#ifdef SHADOWS
out vec3 vSun;
out vec4 vShadow;
#endif
#if defined(POINT_LIGHTS) || defined(EFFECTS)
out vec3 vPosition;
out vec3 vNormal;
#endif
#ifdef EFFECTS
uniform int uRound;
out vec3 vLocal;
#endif
out vec3 vLight;
out float vFog;
void main() {
  vColor = aColor;
  vEmission = aEmissionLit.rgb;
  vLit = aEmissionLit.w;
  bool lit = aEmissionLit.w > 0.5;
  vec4 world = aModel * vec4(aPosition, 1.0);
  vec3 normal = normalize(aNormalMatrix * aNormal);
#if defined(POINT_LIGHTS) || defined(EFFECTS)
  vPosition = world.xyz;
  vNormal = normal;
#endif
#ifdef EFFECTS
  // A sphere's effects follow its round shape, not its flat faces.
  if (uRound == 1) vNormal = normalize(aNormalMatrix * aPosition);
  vLocal = aPosition;
#endif
#ifdef SHADOWS
  vLight = lit ? SkyLight(normal) : vec3(1.0);
  vSun = lit ? SunLight(normal) : vec3(0.0);
  vShadow = aRimShadows.y > 0.5 ? ShadowCoordinate(world.xyz, normal) : vec4(0.0, 0.0, 2.0, 1.0);
#else
  vLight = lit ? DirectionalLight(normal) : vec3(1.0);
#endif
  // Round shapes (characters, pickups) catch the sky on their outline: it lifts them off what
  // lies behind.
  if (aRimShadows.x > 0.0 && lit) {
    float facing = max(dot(normal, normalize(uCameraPosition - world.xyz)), 0.0);
    vLight += uAmbientSky * (aRimShadows.x * pow(1.0 - facing, 3.0));
  }
  vFog = FogFactor(world.xyz);
  gl_Position = uViewProjection * world;
}
)";

// The effects (MaterialLook): rim light, atmosphere, dissolve in squares of a tenth of the
// object's size with a glowing seam.
constexpr const char* LitFragment = R"(
#if defined(POINT_LIGHTS) || defined(EFFECTS)
in vec3 vPosition;
in vec3 vNormal;
#endif
in vec3 vLight;
in float vFog;
#ifdef SHADOWS
in vec3 vSun;
in vec4 vShadow;
#endif
flat in vec4 vColor;
flat in vec3 vEmission;
flat in float vLit;
out vec4 fragColor;
#ifdef EFFECTS
in vec3 vLocal;
uniform vec3 uEye;
uniform float uRimPower;
uniform vec3 uRimColor;
uniform float uAtmosphere;
uniform float uSlice;
uniform float uHalo;
uniform sampler2D uTexture;
uniform float uTexStrength;  // 0: no picture, or none of it shows

// Where on a picture wrapped round the object as on a globe a point of it is.
vec2 GlobeUv(vec3 p) {
  vec3 d = normalize(p);
  return vec2(0.5 + atan(d.z, d.x) / 6.28318530718, 0.5 - asin(clamp(d.y, -1.0, 1.0)) / 3.14159265359);
}

float Cell(vec3 p) {
  vec3 q = fract(floor(p * 10.0) * 0.1031);
  q += dot(q, q.zyx + 31.32);
  return fract((q.x + q.y) * q.z);
}
#endif
void main() {
  vec3 light = vLight;
#ifdef SHADOWS
  light += vSun * SunlitShare(vShadow);
#endif
#ifdef POINT_LIGHTS
  if (vLit > 0.5) light += PointLight(vPosition, normalize(vNormal));
#endif
  vec3 surface = vColor.rgb;
#ifdef EFFECTS
  if (uTexStrength > 0.0) surface *= mix(vec3(1.0), texture(uTexture, GlobeUv(vLocal)).rgb, uTexStrength);
#endif
  vec3 color = surface * light + vEmission;
  float alpha = vColor.a;
#ifdef EFFECTS
  if (uSlice > 0.0) {
    float n = Cell(vLocal);
    if (n < uSlice) discard;
    if (n < uSlice + 0.06) color = mix(color, vec3(1.0), 0.7);
  }
  float facing = dot(normalize(vNormal), normalize(uEye - vPosition));
  float edge = 1.0 - clamp(facing, 0.0, 1.0);
  if (uRimPower > 0.0) color += uRimColor * pow(edge, uRimPower);
  if (uAtmosphere > 0.0) alpha *= clamp((edge - (1.0 - uAtmosphere)) / uAtmosphere, 0.0, 1.0);
  // A halo is the far side of a shell round the object: strongest where it passes close behind
  // the outline, fading to nothing at its own.
  if (uHalo > 0.0) alpha *= uHalo * abs(facing);
#endif
  fragColor = vec4(ApplyFog(color, vFog), alpha);
}
)";

// How opaque a trophy's glow is where it meets the trophy.
constexpr float HaloAlpha = 0.9f;
// How much sky the outline of a round shape catches.
constexpr float RoundRimLift = 0.7f;
// Shadow casters bigger than this (a ground under the whole scene) only receive: the shadow map
// is fitted around the level, not around its surroundings.
constexpr float LargestCaster = 24.0f;

}  // namespace

// Each pair is an attribute location and its number of floats. A mat4 takes four locations (2 to
// 5) and a mat3 three (6 to 8), so one instance is 16 + 9 + 4 + 4 + 2 = 35 floats. The list, the
// layout lines of LitVertex and the order in which AddInstance pushes must change together.
SceneRenderer::SceneRenderer(const Resources& resources)
    : _instances({{2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 3}, {7, 3}, {8, 3}, {9, 4}, {10, 4}, {11, 2}}),
      _particles(SceneLighting::VertexGlsl, SceneLighting::FragmentGlsl),
      _textures(resources) {}

// One bit per feature: point lights with shadows but no effects give 1 + 4 = 5. The highest value
// is 7, which is why _lit and _prepared have eight places; a fourth feature would need sixteen.
int SceneRenderer::Variant(bool pointLights, bool effects, bool shadows) {
  return (pointLights ? 1 : 0) + (effects ? 2 : 0) + (shadows ? 4 : 0);
}

GlShader& SceneRenderer::LitShader(int variant) {
  // A reference to the slot itself, so the shader made below stays there for later frames.
  std::unique_ptr<GlShader>& shader = _lit[variant];
  if (!shader) {
    const bool pointLights = (variant & 1) != 0, effects = (variant & 2) != 0, shadows = (variant & 4) != 0;
    // The defines have to stand before all the GLSL that tests them, and both stages get the same
    // ones, so that the outputs of the vertex shader match the inputs of the fragment shader.
    const std::string defines = std::string(pointLights ? "#define POINT_LIGHTS\n" : "") +
                                (effects ? "#define EFFECTS\n" : "") + (shadows ? "#define SHADOWS\n" : "");
    const std::string name = std::string("Lit") + (pointLights ? " with point lights" : "") +
                             (effects ? " with effects" : "") + (shadows ? " with shadows" : "");
    shader = std::make_unique<GlShader>(
        name, defines + SceneLighting::VertexGlsl + ShadowMap::VertexGlsl + LitVertex,
        defines + SceneLighting::FragmentGlsl + (shadows ? ShadowMap::FragmentGlsl : "") + LitFragment);
  }
  return *shader;
}

void SceneRenderer::Draw(World& world, int width, int height) {
  // Capsules of changing proportions would pile up: a full cache starts again (between frames, while
  // no draw holds one of them).
  constexpr std::size_t MostCapsules = 256;
  if (_capsules.size() >= MostCapsules) _capsules.clear();
  // Place reads _shadows before it touches _shadowMap. CastShadows returns true only once the map
  // exists, so this flag is what keeps that pointer from being used while null.
  _shadows = CastShadows(world, width, height);
  // Begin is tried only when smoothing is wanted. If it returns false the cameras draw straight
  // into the framebuffer already bound, and End is left out too.
  const bool smooth = SmoothEdges(world) && _multisample.Begin(width, height);
  DrawCameras(world, width, height);
  if (smooth) _multisample.End();
}

bool SceneRenderer::SmoothEdges(World& world) {
  // Asked once and kept for the renderer's lifetime; the setting below is read anew each frame, so
  // a change to it takes effect on the next one.
  if (!_context) _context = Context{MultisampleTarget::SoftwareRenderer(), MultisampleTarget::WindowHasSamples()};
  // Comes before the setting: a window with samples of its own gets no second multisampled target,
  // even when the setting is On.
  if (_context->WindowSamples) return false;
  switch (world.Service<RenderSettings>().AntiAliasing) {
    case RenderSettings::EdgeSmoothing::Automatic:
      return !_context->Software;
    case RenderSettings::EdgeSmoothing::On:
      return true;
    case RenderSettings::EdgeSmoothing::Off:
      return false;
  }
  // Reached only by a value that is none of the enumerators.
  return false;
}

void SceneRenderer::DrawCameras(World& world, int width, int height) {
  std::vector<Camera*> cameras = world.Service<RenderRegistry>().Cameras();
  // Stable, so cameras of equal depth keep the registry's order and the role of first camera does
  // not jump between them. The sort works on a local list and leaves the registry's alone.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->Depth < b->Depth; });
  // Without a camera the frame is still cleared, so nothing of the last one remains, and the
  // camera picture still gets its chance to show.
  if (cameras.empty()) {
    GlState::Current().SetDepth(DepthTest::Off, true);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    _picture.Draw(world.Service<CameraPicture>(), width, height);
    return;
  }
  // Only the lowest camera clears the colour and paints the background; each later one clears
  // depth alone and so lies on top of the earlier pictures.
  for (std::size_t i = 0; i < cameras.size(); ++i) DrawCamera(world, *cameras[i], i == 0, width, height);
}

bool SceneRenderer::CastShadows(World& world, int width, int height) {
  // Only the sun's direction is wanted here, so the camera position given does not matter.
  const SceneLighting lighting(world, Vector3::zero);
  const std::optional<Vector3> towardsSun = lighting.TowardsSun();
  // Stands before every return, so that a frame that draws no map also reaches the cameras with
  // the viewport at full size.
  GlState::Current().Viewport(width, height);
  if (!towardsSun) return false;
  std::vector<ShadowCasters::Caster> casters;
  for (const MeshRenderer* r : world.Service<RenderRegistry>().Renderers()) {
    if (!r->CastShadows) continue;
    const MaterialLook look = MaterialLook::Of(*r, _wrongKinds);
    if (!look.Lit || look.SeeThrough()) continue;
    const Vector3 extent = Vector3::Scale(r->Size, r->GetTransform().LossyScale());
    // Half the diagonal of the scaled box: the radius of a sphere round it that holds at any
    // rotation. LargestCaster is thus compared with the diagonal, not a side: a cube of side 14
    // has a diagonal of about 24.2 and already only receives.
    const float reach = extent.Magnitude() * 0.5f;
    if (2 * reach > LargestCaster) continue;
    // The centre is raised by the same lift that ModelOf puts into the matrix, so the sphere stays
    // round the shape as drawn.
    casters.push_back({r, ModelOf({r, look, 0}), r->GetTransform().Position() + Vector3::up * look.Lift, reach});
  }
  // False sends every item to the variants without shadows, where the sun's light is part of the
  // vertex light.
  if (casters.empty()) return false;
  if (!_shadowMap) _shadowMap = std::make_unique<ShadowMap>();
  const ShadowCasters::Draw draw = _casters.Update(std::move(casters), *towardsSun);
  // Nothing needs drawing again, but the map from an earlier frame still holds, so the answer is
  // true and items go on sampling it.
  if (draw == ShadowCasters::Draw::Nothing) return true;
  const auto cast = [this](const std::vector<const ShadowCasters::Caster*>& which) {
    std::vector<ShadowMap::Shape> shapes;
    for (const ShadowCasters::Caster* c : which) {
      // As many segments as the map's texels need.
      const int segments = PrimitiveMesh::SegmentsFor(c->Reach / _shadowMap->WorldPerTexel());
      // The mesh pointers outlast the growth of the list and of the caches, because each
      // ShapeMeshes lives on the heap behind its unique_ptr.
      shapes.push_back(
          {&MeshFor(c->Renderer->Shape, c->Renderer->Size, segments).Corners, &c->Model, c->Centre, c->Reach});
    }
    _shadowMap->Cast(std::move(shapes));
  };
  // The still casters are drawn only when the whole map is due; otherwise just the moving ones
  // are. The direction is negated because TowardsSun points to the light, while the map is given
  // the way the light travels.
  if (draw == ShadowCasters::Draw::All) {
    _shadowMap->BeginStill(-*towardsSun, _casters.Around());
    cast(_casters.Still());
  }
  _shadowMap->BeginMoving();
  cast(_casters.Moving());
  _shadowMap->End(width, height);
  return true;
}

void SceneRenderer::ClearBehind(World& world, const Camera& camera) {
  const Color background = HasSky(world) ? world.Service<RenderSettings>().FogColor : camera.BackgroundColor;
  // A clear writes depth only while depth writes are on.
  GlState::Current().SetDepth(DepthTest::Off, true);
  glClearColor(background.r, background.g, background.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void SceneRenderer::PaintBehind(World& world, const Camera& camera, const Matrix4x4& viewProjection, int width,
                                int height) {
  // The same test as in ClearBehind, so the clear colour and what is painted over it belong
  // together. A camera picture wins over the fog's sky.
  if (HasSky(world)) {
    _sky.Draw(viewProjection, camera.GetTransform().Position(), camera.BackgroundColor,
              world.Service<RenderSettings>().FogColor);
  } else {
    _picture.Draw(world.Service<CameraPicture>(), width, height);
  }
}

bool SceneRenderer::HasSky(World& world) {
  return world.Service<RenderSettings>().Fog && !world.Service<CameraPicture>().HasPicture();
}

void SceneRenderer::DrawCamera(World& world, const Camera& camera, bool first, int width, int height) {
  // The first camera paints the sky (or the camera picture) where its opaque meshes leave the view
  // empty; the ones above it draw over what is there.
  const Vector3 eye = camera.GetTransform().Position();
  const Matrix4x4 view = camera.WorldToCameraMatrix();
  const Matrix4x4 projection = camera.ProjectionMatrix();
  GlState& state = GlState::Current();
  if (first) {
    ClearBehind(world, camera);
  } else {
    // Depth writes must be on for this clear to work; the last particle pass left them off.
    state.SetDepth(DepthTest::LessEqual, true);
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  const SceneLighting lighting(world, eye);

  // Half the height times the projection's y scale. With a 90 degree field of view that scale is
  // 1, so at 720 pixels high a unit at depth 1 covers 360 pixels.
  const View sight{projection * view, projection.At(1, 1) * static_cast<float>(height) * 0.5f};
  std::vector<Item> opaque, seeThrough;
  for (const MeshRenderer* r : world.Service<RenderRegistry>().Renderers()) {
    // Measured to the object's position, not its nearest point, so a wide ground sorts by where
    // its origin lies.
    Item item{r, MaterialLook::Of(*r, _wrongKinds), Vector3::Distance(r->GetTransform().Position(), eye)};
    Place(item, sight);
    (item.Look.SeeThrough() ? seeThrough : opaque).push_back(item);
    // The shell goes among the see-through items even when its object is opaque. It starts as a
    // copy of the placed item, so it has to be placed again: its growth changes the matrix and
    // perhaps the segments.
    if (item.Look.Shell > 0) {
      seeThrough.push_back(Shell(item));
      Place(seeThrough.back(), sight);
    }
  }
  // Plain ones first: the effects take a shader of their own. Near to far, so that what is hidden
  // fails the depth test before a software renderer works out its light, but copies of one mesh in
  // one look together, in one draw.
  std::stable_sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) {
    // False sorts before true, so a plain item at distance 9 comes before one with effects at
    // distance 2; distance decides only within each kind.
    return std::make_pair(a.Look.Effects(), a.Distance) < std::make_pair(b.Look.Effects(), b.Distance);
  });
  // Has to happen before the instances are written, as an item's place in the list is also its
  // place in the buffer.
  opaque = GroupedByDraw(opaque);
  // Far to near: copies next to each other in that order still share a draw.
  std::stable_sort(seeThrough.begin(), seeThrough.end(),
                   [](const Item& a, const Item& b) { return a.Distance > b.Distance; });
  // Opaque items take instances 0 to opaque.size() - 1 and the see-through ones follow, which is
  // why the second DrawItems call starts at opaque.size().
  _instanceData.clear();
  for (const Item& item : opaque) AddInstance(item);
  for (const Item& item : seeThrough) AddInstance(item);
  _instances.Upload(_instanceData);

  // Uniforms stay in a program between draws, so without this reset a second camera would draw
  // with the first one's view, eye and lighting.
  _prepared = {};
  const Frame frame{lighting, sight.ViewProjection, eye};
  state.SetBlend(false);
  DrawItems(frame, opaque, 0, true);
  // Behind the opaque meshes, only where they left the view empty.
  if (first) PaintBehind(world, camera, frame.ViewProjection, width, height);
  state.SetBlend(true);
  DrawItems(frame, seeThrough, opaque.size(), false);

  // Particles show from both sides and are hidden by nearer meshes, but write no depth, so they do
  // not cut each other off.
  state.SetCull(Cull::None);
  state.SetDepth(DepthTest::LessEqual, false);
  _particles.Draw(world, lighting, view, projection);
  state.SetBlend(false);
}

SceneRenderer::Item SceneRenderer::Shell(const Item& of) {
  Item shell = of;
  // The glow takes the emission's colour when there is one, else the base colour.
  const Color glow =
      of.Look.Emission != Vector3() ? Color(of.Look.Emission.x, of.Look.Emission.y, of.Look.Emission.z) : of.Look.Base;
  // Starts from a fresh look so that the object's texture, rim and dissolve do not carry over; the
  // lift is copied back below, or the shell would stay behind when its object is raised.
  shell.Look = MaterialLook{};
  shell.Look.Base = {glow.r, glow.g, glow.b, 1};
  shell.Look.Lit = false;
  shell.Look.Halo = HaloAlpha;
  shell.Look.Lift = of.Look.Lift;
  shell.Grow = of.Look.Shell;
  return shell;
}

// Points pass through the factors from right to left: the size, the shell's growth, the transform,
// then the lift.
Matrix4x4 SceneRenderer::ModelOf(const Item& item) {
  const MeshRenderer& renderer = *item.Renderer;
  const Transform& t = renderer.GetTransform();
  const bool unit = PrimitiveMesh::ScalesFromUnit(renderer.Shape);
  const Vector3 scale = t.LossyScale();
  Matrix4x4 model = Matrix4x4::TRS(t.Position(), t.Rotation(), scale);
  if (item.Grow > 0) {
    const Vector3 s = renderer.Size;
    // Growth as a factor: a size of 2 with 0.1 on each side becomes 2.2 / 2 = 1.1. A flat axis of
    // size 0 keeps factor 1, which avoids dividing by zero.
    const auto grown = [g = item.Grow](float size) { return size > 0 ? (size + 2 * g) / size : 1.0f; };
    model = model * Matrix4x4::Scale(Vector3(grown(s.x), grown(s.y), grown(s.z)));
  }
  // A capsule's mesh is built in its real size, so scaling it here would apply the size twice.
  if (unit) model = model * Matrix4x4::Scale(renderer.Size);
  if (item.Look.Lift != 0) {
    Matrix4x4 lift;
    lift.At(1, 3) = item.Look.Lift;
    // Multiplied from the left, so the lift runs along the world's y axis whatever the object's
    // rotation and scale.
    model = lift * model;
  }
  return model;
}

void SceneRenderer::Place(Item& item, const View& sight) {
  const MeshRenderer& renderer = *item.Renderer;
  item.Model = ModelOf(item);
  // The pointer has to last until the camera's draws are done, so the capsule cache may not be
  // cleared anywhere between here and there.
  item.Mesh = &MeshFor(renderer.Shape, renderer.Size, Segments(item, sight)).Faces;
  // A mirroring scale turns the triangles round.
  const Vector3 scale = renderer.GetTransform().LossyScale();
  const Vector3 size = PrimitiveMesh::ScalesFromUnit(renderer.Shape) ? renderer.Size : Vector3::one;
  // One negative factor mirrors the shape, two cancel out: (-1, 1, 1) flips the front face, (-1,
  // -1, 1) does not. Zero, as in a plane's flat axis, counts as not mirrored. A capsule's size is
  // left out because it is not in its matrix.
  item.Clockwise = scale.x * scale.y * scale.z * size.x * size.y * size.z >= 0;
  // What the map does not see no caster shadows: it takes the shader without the map's samples.
  const float reach = Vector3::Scale(renderer.Size, scale).Magnitude() * 0.5f + item.Grow;
  // The order matters: _shadows guards the use of _shadowMap. Transforming the zero point gives
  // the shape's centre with the lift included.
  item.Shadowed = _shadows && item.Look.Lit && renderer.ReceiveShadows &&
                  _shadowMap->Sees(item.Model.MultiplyPoint3x4(Vector3::zero), reach);
}

int SceneRenderer::Segments(const Item& item, const View& sight) {
  const MeshRenderer& renderer = *item.Renderer;
  // A constant for shapes that ignore segments, so that they share one cached mesh and one draw at
  // any distance.
  if (!PrimitiveMesh::Round(renderer.Shape)) return PrimitiveMesh::MostSegments;
  // The widest curve: round the y axis, and a sphere's from pole to pole too.
  const Vector3 extent = Vector3::Scale(renderer.Size, renderer.GetTransform().LossyScale());
  const float across = std::max(std::abs(extent.x), std::abs(extent.z));
  const bool sphere = renderer.Shape == PrimitiveShape::Sphere;
  const float radius = 0.5f * (sphere ? std::max(across, std::abs(extent.y)) : across) + item.Grow;
  // The clip-space w of the shape's centre: its depth in front of the camera (1 when orthographic).
  float w = 0;
  // The bottom row of the view projection times the model's translation column, which gives w
  // without transforming the whole point.
  for (int c = 0; c < 4; ++c) w += sight.ViewProjection.At(3, c) * item.Model.At(c, 3);
  constexpr float NearestW = 1e-3f;
  // At or behind the eye, the division below would give a huge or negative radius; such a shape
  // may still reach into view, so it gets the finest mesh.
  if (w < NearestW) return PrimitiveMesh::MostSegments;
  // A radius of 0.5 at w = 10 with 360 pixels per unit covers 0.5 * 360 / 10 = 18 pixels.
  return PrimitiveMesh::SegmentsFor(radius * sight.PixelsPerUnit / w);
}

// Compares what DrawCopies sets once per draw: shader variant, winding, culling, depth test and
// mesh. Colours, emission and matrices may differ, being per instance. Meshes compare by address,
// which works because MeshFor returns the same object for the same key. An item with effects does
// not match even itself, so it is drawn alone.
bool SceneRenderer::SameDraw(const Item& a, const Item& b) {
  // Effects are uniforms of their own.
  return !a.Look.Effects() && !b.Look.Effects() && a.Mesh == b.Mesh && a.Clockwise == b.Clockwise &&
         a.Shadowed == b.Shadowed && (a.Grow > 0) == (b.Grow > 0) && a.Look.OverEverything == b.Look.OverEverything;
}

// Near to far A, B, A becomes A, A, B: fewer draws, at the price of a strict distance order
// between groups. Each item is checked against the first of every group, so the cost grows with
// items times groups, and each item with effects adds a group of its own.
std::vector<SceneRenderer::Item> SceneRenderer::GroupedByDraw(const std::vector<Item>& items) {
  std::vector<std::vector<Item>> groups;
  for (const Item& item : items) {
    const auto group = std::find_if(groups.begin(), groups.end(),
                                    [&item](const std::vector<Item>& g) { return SameDraw(g.front(), item); });
    if (group != groups.end()) {
      group->push_back(item);
    } else {
      groups.push_back({item});
    }
  }
  std::vector<Item> grouped;
  grouped.reserve(items.size());
  for (const std::vector<Item>& g : groups) grouped.insert(grouped.end(), g.begin(), g.end());
  return grouped;
}

void SceneRenderer::AddInstance(const Item& item) {
  const MeshRenderer& renderer = *item.Renderer;
  const MaterialLook& look = item.Look;
  _instanceData.insert(_instanceData.end(), std::begin(item.Model.Values), std::end(item.Model.Values));
  // The matrix that turns normals as the model turns points: the inverse's transpose, column by
  // column (column c holds row c of the inverse).
  const Matrix4x4 inverse = item.Model.Inverse();
  // A plain model matrix would tilt normals under uneven scale. With a scale of (2, 1, 1) the
  // normal (1, 1, 0) must become (0.5, 1, 0), which the transposed inverse gives; the shader
  // brings it back to length one.
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) _instanceData.push_back(inverse.At(c, r));
  }
  // The last ten floats: base colour, emission with the lit flag, then rim lift with the shadow
  // flag, in the order of locations 9, 10 and 11.
  _instanceData.insert(_instanceData.end(), {look.Base.r, look.Base.g, look.Base.b, look.Base.a, look.Emission.x,
                                             look.Emission.y, look.Emission.z, look.Lit ? 1.0f : 0.0f,
                                             PrimitiveMesh::Round(renderer.Shape) ? RoundRimLift : 0.0f,
                                             renderer.ReceiveShadows ? 1.0f : 0.0f});
}

void SceneRenderer::DrawItems(const Frame& frame, const std::vector<Item>& items, std::size_t base, bool opaque) {
  std::size_t first = 0;
  // Runs one step past the last item so that the final run is drawn too; an empty list never
  // enters the loop. With base 5 and items A, A, B it draws two copies from instance 5 and one
  // from instance 7.
  for (std::size_t i = 1; i <= items.size(); ++i) {
    if (i < items.size() && SameDraw(items[first], items[i])) continue;
    DrawCopies(frame, items[first], base + first, i - first, opaque);
    first = i;
  }
}

void SceneRenderer::DrawCopies(const Frame& frame, const Item& item, std::size_t first, std::size_t count,
                               bool opaque) {
  const MaterialLook& look = item.Look;
  // The given item speaks for all copies of its draw. The index comes from the same three
  // conditions that are tested below, so items sharing a variant also need the same uniforms
  // prepared.
  const int index = Variant(frame.Lighting.PointLights() > 0, look.Effects(), item.Shadowed);
  GlShader& lit = LitShader(index);
  lit.Use();
  // Once per variant and camera. The eye and the shadow map are set only in variants whose shaders
  // take them.
  if (!_prepared[index]) {
    frame.Lighting.Apply(lit);
    lit.Set("uViewProjection", frame.ViewProjection);
    if (look.Effects()) lit.Set("uEye", frame.Eye);
    if (item.Shadowed) _shadowMap->Apply(lit);
    _prepared[index] = true;
  }
  GlState& state = GlState::Current();
  state.SetClockwiseFront(item.Clockwise);
  if (look.Effects()) {
    lit.Set("uRound", item.Renderer->Shape == PrimitiveShape::Sphere ? 1 : 0);
    lit.Set("uRimPower", look.RimPower);
    lit.Set("uRimColor", look.RimColor);
    lit.Set("uAtmosphere", look.Atmosphere);
    lit.Set("uSlice", look.Slice);
    lit.Set("uHalo", look.Halo);
    // Strength 0 makes the shader skip the picture, so a texture bound by an earlier draw does not
    // show on an object without one.
    lit.Set("uTexStrength", look.Texture.empty() ? 0.0f : look.TexStrength);
    if (!look.Texture.empty()) {
      lit.Set("uTexture", 0);
      _textures.Get(look.Texture).Bind(0);
    }
  }
  state.SetDepth(look.OverEverything ? DepthTest::Always : DepthTest::LessEqual, opaque);
  // A shell shows its far side, which the object itself covers.
  state.SetCull(item.Grow > 0 ? Cull::Front : Cull::Back);
  _instances.Draw(*item.Mesh, static_cast<int>(first), static_cast<int>(count));
}

const SceneRenderer::ShapeMeshes& SceneRenderer::MeshFor(PrimitiveShape shape, Vector3 size, int segments) {
  if (PrimitiveMesh::ScalesFromUnit(shape)) {
    // The size is left out of the key, since ModelOf scales these shapes; the brackets insert an
    // empty slot the first time, which the next line fills.
    auto& mesh = _unitMeshes[{shape, segments}];
    if (!mesh) mesh = std::make_unique<ShapeMeshes>(PrimitiveMesh::Build(shape, Vector3::one, segments));
    return *mesh;
  }
  // Keyed by the exact size, so a capsule whose size changes a little every frame builds a new
  // mesh each time; the limit in Draw keeps that in bounds.
  auto& mesh = _capsules[{size.x, size.y, size.z, segments}];
  if (!mesh) mesh = std::make_unique<ShapeMeshes>(PrimitiveMesh::Build(shape, size, segments));
  return *mesh;
}

}  // namespace engine::sdl
