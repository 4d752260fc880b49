#include "backends/sdl/scene_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "backends/sdl/scene_lighting.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/material.h"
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
#ifdef POINT_LIGHTS
out vec3 vPosition;
out vec3 vNormal;
#endif
out vec3 vLight;
out float vFog;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 normal = normalize(uNormalMatrix * aNormal);
#ifdef POINT_LIGHTS
  vPosition = world.xyz;
  vNormal = normal;
#endif
  vLight = uLit == 1 ? DirectionalLight(normal) : vec3(1.0);
  vFog = FogFactor(world.xyz);
  gl_Position = uViewProjection * world;
}
)";

constexpr const char* LitFragment = R"(
#ifdef POINT_LIGHTS
in vec3 vPosition;
in vec3 vNormal;
#endif
in vec3 vLight;
in float vFog;
out vec4 fragColor;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uLit;
void main() {
  vec3 light = vLight;
#ifdef POINT_LIGHTS
  if (uLit == 1) light += PointLight(vPosition, normalize(vNormal));
#endif
  vec3 color = uColor.rgb * light + uEmission;
  fragColor = vec4(ApplyFog(color, vFog), uColor.a);
}
)";

const std::string PointLights = "#define POINT_LIGHTS\n";

// Glow the game sets on materials: "_EmissionColor" (the surface's own colour when absent) times
// "_EmissionStrength" (1 when only a colour is set, else none).
Vector3 Emission(const Material* material, Color base) {
  if (material == nullptr) return {};
  const bool hasColor = material->HasProperty("_EmissionColor");
  const bool hasStrength = material->HasProperty("_EmissionStrength");
  if (!hasColor && !hasStrength) return {};
  const Color c = hasColor ? material->GetColor("_EmissionColor") : base;
  const float strength = hasStrength ? material->GetFloat("_EmissionStrength") : 1.0f;
  return Vector3(c.r, c.g, c.b) * strength;
}

bool Opaque(const MeshRenderer& renderer) { return renderer.DrawColor().a >= 0.999f; }

}  // namespace

SceneRenderer::SceneRenderer()
    : _lit("Lit", std::string(SceneLighting::VertexGlsl) + LitVertex,
           std::string(SceneLighting::FragmentGlsl) + LitFragment),
      _particles(SceneLighting::VertexGlsl, SceneLighting::FragmentGlsl) {}

void SceneRenderer::Draw(World& world, int width, int height) {
  glViewport(0, 0, width, height);
  std::vector<Camera*> cameras = world.Service<RenderRegistry>().Cameras();
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->Depth < b->Depth; });
  if (cameras.empty()) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  for (std::size_t i = 0; i < cameras.size(); ++i) DrawCamera(world, *cameras[i], i == 0);
}

void SceneRenderer::DrawCamera(World& world, const Camera& camera, bool first) {
  // The first camera paints the sky; the ones above it draw over what is there.
  if (first) {
    const Color sky = camera.BackgroundColor;
    glClearColor(sky.r, sky.g, sky.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  const Vector3 eye = camera.GetTransform().Position();
  const Matrix4x4 view = camera.WorldToCameraMatrix();
  const Matrix4x4 projection = camera.ProjectionMatrix();
  const Matrix4x4 viewProjection = projection * view;
  const SceneLighting lighting(world, eye);

  std::vector<Item> opaque, seeThrough;
  for (const MeshRenderer* r : world.Service<RenderRegistry>().Renderers()) {
    (Opaque(*r) ? opaque : seeThrough).push_back({r, Vector3::Distance(r->GetTransform().Position(), eye)});
  }
  std::sort(seeThrough.begin(), seeThrough.end(), [](const Item& a, const Item& b) { return a.Distance > b.Distance; });

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  if (lighting.PointLights() > 0 && !_litWithPoints) {
    _litWithPoints =
        std::make_unique<GlShader>("Lit with point lights", PointLights + SceneLighting::VertexGlsl + LitVertex,
                                   PointLights + SceneLighting::FragmentGlsl + LitFragment);
  }
  GlShader& lit = lighting.PointLights() > 0 ? *_litWithPoints : _lit;
  lit.Use();
  lighting.Apply(lit);
  lit.Set("uViewProjection", viewProjection);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  for (const Item& item : opaque) DrawMesh(lit, *item.Renderer);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (const Item& item : seeThrough) DrawMesh(lit, *item.Renderer);

  glDisable(GL_CULL_FACE);
  _particles.Draw(world, lighting, view, projection);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void SceneRenderer::DrawMesh(GlShader& lit, const MeshRenderer& renderer) {
  const Transform& t = renderer.GetTransform();
  const bool unit = PrimitiveMesh::ScalesFromUnit(renderer.Shape);
  const Vector3 scale = t.LossyScale();
  Matrix4x4 model = Matrix4x4::TRS(t.Position(), t.Rotation(), scale);
  if (unit) model = model * Matrix4x4::Scale(renderer.Size);
  // A mirroring scale turns the triangles round.
  const Vector3 size = unit ? renderer.Size : Vector3::one;
  const float handedness = scale.x * scale.y * scale.z * size.x * size.y * size.z;
  glFrontFace(handedness < 0 ? GL_CCW : GL_CW);

  const Material* material = renderer.DrawMaterial();
  const Color color = renderer.DrawColor();
  lit.Set("uModel", model);
  lit.SetNormalMatrix("uNormalMatrix", model);
  lit.Set("uColor", color);
  lit.Set("uEmission", Emission(material, color));
  lit.Set("uLit", material != nullptr && material->Shader == "Unlit" ? 0 : 1);
  MeshFor(renderer.Shape, renderer.Size).Draw();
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
