#include "backends/sdl/scene_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "backends/sdl/scene_lighting.h"
#include "platform/camera.h"
#include "platform/camera_picture.h"
#include "platform/game_object.h"
#include "platform/render_registry.h"
#include "platform/world.h"

namespace engine::sdl {
namespace {

constexpr const char* LitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform int uLit;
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
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 normal = normalize(uNormalMatrix * aNormal);
#if defined(POINT_LIGHTS) || defined(EFFECTS)
  vPosition = world.xyz;
  vNormal = normal;
#endif
#ifdef EFFECTS
  // A sphere's effects follow its round shape, not its flat faces.
  if (uRound == 1) vNormal = normalize(uNormalMatrix * aPosition);
  vLocal = aPosition;
#endif
  vLight = uLit == 1 ? DirectionalLight(normal) : vec3(1.0);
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
out vec4 fragColor;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uLit;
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
#ifdef POINT_LIGHTS
  if (uLit == 1) light += PointLight(vPosition, normalize(vNormal));
#endif
  vec3 surface = uColor.rgb;
#ifdef EFFECTS
  if (uTexStrength > 0.0) surface *= mix(vec3(1.0), texture(uTexture, GlobeUv(vLocal)).rgb, uTexStrength);
#endif
  vec3 color = surface * light + uEmission;
  float alpha = uColor.a;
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

}  // namespace

SceneRenderer::SceneRenderer(const Resources& resources)
    : _particles(SceneLighting::VertexGlsl, SceneLighting::FragmentGlsl), _textures(resources) {}

GlShader& SceneRenderer::LitShader(bool pointLights, bool effects) {
  std::unique_ptr<GlShader>& shader = _lit[(pointLights ? 1 : 0) + (effects ? 2 : 0)];
  if (!shader) {
    const std::string defines =
        std::string(pointLights ? "#define POINT_LIGHTS\n" : "") + (effects ? "#define EFFECTS\n" : "");
    const std::string name =
        std::string("Lit") + (pointLights ? " with point lights" : "") + (effects ? " with effects" : "");
    shader = std::make_unique<GlShader>(name, defines + SceneLighting::VertexGlsl + LitVertex,
                                        defines + SceneLighting::FragmentGlsl + LitFragment);
  }
  return *shader;
}

void SceneRenderer::Draw(World& world, int width, int height) {
  glViewport(0, 0, width, height);
  std::vector<Camera*> cameras = world.Service<RenderRegistry>().Cameras();
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->Depth < b->Depth; });
  if (cameras.empty()) {
    ClearBehind(world, Color::black, width, height);
    return;
  }
  for (std::size_t i = 0; i < cameras.size(); ++i) DrawCamera(world, *cameras[i], i == 0, width, height);
}

void SceneRenderer::ClearBehind(World& world, Color sky, int width, int height) {
  glClearColor(sky.r, sky.g, sky.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  _picture.Draw(world.Service<CameraPicture>(), width, height);
}

void SceneRenderer::DrawCamera(World& world, const Camera& camera, bool first, int width, int height) {
  // The first camera paints the sky (or the camera picture); the ones above it draw over what is
  // there.
  if (first) {
    ClearBehind(world, camera.BackgroundColor, width, height);
  } else {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  const Vector3 eye = camera.GetTransform().Position();
  const Matrix4x4 view = camera.WorldToCameraMatrix();
  const Matrix4x4 projection = camera.ProjectionMatrix();
  const SceneLighting lighting(world, eye);

  std::vector<Item> opaque, seeThrough;
  for (const MeshRenderer* r : world.Service<RenderRegistry>().Renderers()) {
    const Item item{r, MaterialLook::Of(*r, _wrongKinds), Vector3::Distance(r->GetTransform().Position(), eye)};
    (item.Look.SeeThrough() ? seeThrough : opaque).push_back(item);
    if (item.Look.Shell > 0) seeThrough.push_back(Shell(item));
  }
  // Plain ones first: the effects take a shader of their own.
  std::stable_partition(opaque.begin(), opaque.end(), [](const Item& i) { return !i.Look.Effects(); });
  std::stable_sort(seeThrough.begin(), seeThrough.end(),
                   [](const Item& a, const Item& b) { return a.Distance > b.Distance; });

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  _prepared = {};
  _current = nullptr;
  const Frame frame{lighting, projection * view, eye};
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  for (const Item& item : opaque) DrawMesh(frame, item);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (const Item& item : seeThrough) DrawMesh(frame, item);

  glDisable(GL_CULL_FACE);
  _particles.Draw(world, lighting, view, projection);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

SceneRenderer::Item SceneRenderer::Shell(const Item& of) {
  Item shell = of;
  const Color glow =
      of.Look.Emission != Vector3() ? Color(of.Look.Emission.x, of.Look.Emission.y, of.Look.Emission.z) : of.Look.Base;
  shell.Look = MaterialLook{};
  shell.Look.Base = {glow.r, glow.g, glow.b, 1};
  shell.Look.Lit = false;
  shell.Look.Halo = HaloAlpha;
  shell.Grow = of.Look.Shell;
  return shell;
}

void SceneRenderer::DrawMesh(const Frame& frame, const Item& item) {
  const MeshRenderer& renderer = *item.Renderer;
  const MaterialLook& look = item.Look;
  const int index = (frame.Lighting.PointLights() > 0 ? 1 : 0) + (look.Effects() ? 2 : 0);
  GlShader& lit = LitShader(frame.Lighting.PointLights() > 0, look.Effects());
  if (&lit != _current) {
    lit.Use();
    _current = &lit;
  }
  if (!_prepared[index]) {
    frame.Lighting.Apply(lit);
    lit.Set("uViewProjection", frame.ViewProjection);
    if (look.Effects()) lit.Set("uEye", frame.Eye);
    _prepared[index] = true;
  }

  const Transform& t = renderer.GetTransform();
  const bool unit = PrimitiveMesh::ScalesFromUnit(renderer.Shape);
  const Vector3 scale = t.LossyScale();
  Matrix4x4 model = Matrix4x4::TRS(t.Position(), t.Rotation(), scale);
  if (item.Grow > 0) {
    const Vector3 s = renderer.Size;
    const auto grown = [g = item.Grow](float size) { return size > 0 ? (size + 2 * g) / size : 1.0f; };
    model = model * Matrix4x4::Scale(Vector3(grown(s.x), grown(s.y), grown(s.z)));
  }
  if (unit) model = model * Matrix4x4::Scale(renderer.Size);
  // A mirroring scale turns the triangles round.
  const Vector3 size = unit ? renderer.Size : Vector3::one;
  const float handedness = scale.x * scale.y * scale.z * size.x * size.y * size.z;
  glFrontFace(handedness < 0 ? GL_CCW : GL_CW);

  lit.Set("uModel", model);
  lit.SetNormalMatrix("uNormalMatrix", model);
  lit.Set("uColor", look.Base);
  lit.Set("uEmission", look.Emission);
  lit.Set("uLit", look.Lit ? 1 : 0);
  if (look.Effects()) {
    lit.Set("uRound", renderer.Shape == PrimitiveShape::Sphere ? 1 : 0);
    lit.Set("uRimPower", look.RimPower);
    lit.Set("uRimColor", look.RimColor);
    lit.Set("uAtmosphere", look.Atmosphere);
    lit.Set("uSlice", look.Slice);
    lit.Set("uHalo", look.Halo);
    lit.Set("uTexStrength", look.Texture.empty() ? 0.0f : look.TexStrength);
    if (!look.Texture.empty()) {
      lit.Set("uTexture", 0);
      glActiveTexture(GL_TEXTURE0);
      _textures.Get(look.Texture).Bind();
    }
  }
  if (look.OverEverything) glDepthFunc(GL_ALWAYS);
  // A shell shows its far side, which the object itself covers.
  if (item.Grow > 0) glCullFace(GL_FRONT);
  MeshFor(renderer.Shape, renderer.Size).Draw();
  if (item.Grow > 0) glCullFace(GL_BACK);
  if (look.OverEverything) glDepthFunc(GL_LEQUAL);
}

const GlMesh& SceneRenderer::MeshFor(PrimitiveShape shape, Vector3 size) {
  if (PrimitiveMesh::ScalesFromUnit(shape)) {
    auto& mesh = _unitMeshes[shape];
    if (!mesh) mesh = std::make_unique<GlMesh>(PrimitiveMesh::Build(shape, Vector3::one));
    return *mesh;
  }
  // Capsules of changing proportions would pile up: a full cache starts again.
  constexpr std::size_t MostCapsules = 256;
  if (_capsules.size() >= MostCapsules && !_capsules.contains({size.x, size.y, size.z})) _capsules.clear();
  auto& mesh = _capsules[{size.x, size.y, size.z}];
  if (!mesh) mesh = std::make_unique<GlMesh>(PrimitiveMesh::Build(shape, size));
  return *mesh;
}

}  // namespace engine::sdl
