/*
 * Late in each frame, one pass marks the renderers whose box crosses the line from the main camera
 * to a point above the avatar, and a second moves their tint alpha towards its goal. Both share
 * _occluders, whose entries keep the alpha a renderer had when first met. Marking has to come
 * first, because easing reads this frame's marks.
 */
#include "level/occluder_fade.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "agents/player_agent.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/mesh_renderer.h"
#include "platform/render_registry.h"
#include "platform/transform.h"
#include "platform/world.h"

namespace padvinder {
namespace {

// Whether the segment from a to b meets the box of half sizes `half` about the origin (slabs).
bool SegmentMeetsBox(const float a[3], const float b[3], const float half[3]) {
  // Fractions of the way from a to b. For x from -2 to 2 and a half size of 0.5, the slab spans
  // 0.375 to 0.625; the box is met when all three spans overlap.
  float enter = 0;
  float leave = 1;
  for (int i = 0; i < 3; ++i) {
    const float d = b[i] - a[i];
    if (std::fabs(d) < 1e-6f) {
      if (std::fabs(a[i]) > half[i]) return false;
      continue;
    }
    float near = (-half[i] - a[i]) / d;
    float far = (half[i] - a[i]) / d;
    if (near > far) std::swap(near, far);
    enter = std::max(enter, near);
    leave = std::min(leave, far);
    if (enter > leave) return false;
  }
  return true;
}

bool Inside(const float p[3], const float half[3]) {
  return std::fabs(p[0]) <= half[0] && std::fabs(p[1]) <= half[1] && std::fabs(p[2]) <= half[2];
}

}  // namespace

void OccluderFade::Fields(engine::FieldVisitor& f) {
  f("FadedAlpha", FadedAlpha);
  f("FadeSeconds", FadeSeconds);
  f("TargetHeight", TargetHeight);
}

bool OccluderFade::Occludes(const engine::MeshRenderer& renderer, engine::Vector3 eye, engine::Vector3 target) {
  const engine::Transform& node = renderer.GetTransform();
  // In the renderer's own space its box is centred and axis-aligned, whatever the node's rotation.
  const engine::Vector3 a = node.InverseTransformPoint(eye);
  const engine::Vector3 b = node.InverseTransformPoint(target);
  const float from[3] = {a.x, a.y, a.z};
  const float to[3] = {b.x, b.y, b.z};
  const float half[3] = {renderer.Size.x / 2, renderer.Size.y / 2, renderer.Size.z / 2};
  // A box around the camera (a sky) or around the avatar (a volume it stands in) hides nothing.
  if (Inside(from, half) || Inside(to, half)) return false;
  return SegmentMeetsBox(from, to, half);
}

std::vector<engine::MeshRenderer*> OccluderFade::Faded() const {
  std::vector<engine::MeshRenderer*> faded;
  for (const Occluder& occluder : _occluders) {
    if (occluder.Renderer) faded.push_back(occluder.Renderer.Get());
  }
  return faded;
}

void OccluderFade::LateUpdate() {
  FindOccluders();
  Ease();
}

void OccluderFade::FindOccluders() {
  // Cleared before the early return, so without a camera or an avatar the faded renderers ease
  // back.
  for (Occluder& occluder : _occluders) occluder.Hiding = false;
  const engine::Camera* camera = engine::Camera::Main(GetWorld());
  const PlayerAgent* avatar = PlayerAgent::INSTANCE.Get();
  if (camera == nullptr || avatar == nullptr) return;
  const engine::Transform& body = avatar->GetTransform();
  const engine::Vector3 eye = camera->GetTransform().Position();
  const engine::Vector3 target = body.Position() + engine::Vector3::up * TargetHeight;
  for (engine::MeshRenderer* renderer : GetWorld().Service<engine::RenderRegistry>().Renderers()) {
    const engine::Transform& node = renderer->GetTransform();
    if (node.IsChildOf(body) || node.IsChildOf(camera->GetTransform())) continue;
    if (!Occludes(*renderer, eye, target)) continue;
    const auto known = std::find_if(_occluders.begin(), _occluders.end(),
                                    [renderer](const Occluder& o) { return o.Renderer.Get() == renderer; });
    if (known != _occluders.end()) {
      known->Hiding = true;
    } else {
      // Alpha is recorded only on first meeting; reading it again in mid-fade would take the faded
      // value for the renderer's own.
      _occluders.push_back({renderer, renderer->Tint.a, true});
    }
  }
}

void OccluderFade::Ease() {
  // With FadeSeconds 0.25 and a frame of 0.05 seconds, step is 0.2; a fade from 1 to 0.25 then
  // moves 0.15 a frame.
  const float step = GetWorld().Time().DeltaTime() / std::max(FadeSeconds, 1e-3f);
  std::erase_if(_occluders, [this, step](const Occluder& occluder) {
    engine::MeshRenderer* renderer = occluder.Renderer.Get();
    if (renderer == nullptr) return true;
    // A renderer already fainter than FadedAlpha keeps its alpha rather than turning more opaque.
    const float goal = occluder.Hiding ? std::min(FadedAlpha, occluder.Alpha) : occluder.Alpha;
    const float span = std::max(occluder.Alpha - FadedAlpha, 0.0f);
    float& alpha = renderer->Tint.a;
    alpha = alpha > goal ? std::max(goal, alpha - step * span) : std::min(goal, alpha + step * span);
    // The exact comparison works because the clamping above lands on the goal itself.
    return !occluder.Hiding && alpha == occluder.Alpha;
  });
}

// Alphas return at once, as no later frame would ease them back.
void OccluderFade::OnDisable() {
  for (const Occluder& occluder : _occluders) {
    if (occluder.Renderer) occluder.Renderer->Tint.a = occluder.Alpha;
  }
  _occluders.clear();
}

}  // namespace padvinder
