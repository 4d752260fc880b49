/*
 * Tints the blocks of reachable tiles and then gives them their own colours back. Show matches the
 * tiles below the level root against the reachable grid points, records each block's tint in _lit
 * and starts Glow, which reapplies a blend every frame. The blend always starts from the recorded
 * tint, so it doesn't build up from frame to frame. Restore empties _lit and ends every glow,
 * whether it runs out, is replaced or is disabled.
 */
#include "level/reach_highlight.h"

#include <unordered_set>

#include "grid/helper.h"
#include "grid/nav_manager.h"
#include "grid/reachable_points.h"
#include "platform/collider.h"
#include "platform/game_object.h"
#include "platform/mesh_renderer.h"
#include "platform/transform.h"
#include "platform/world.h"

namespace padvinder {
namespace {

using Positions = std::unordered_set<engine::Vector3, engine::Vector3KeyHash, engine::Vector3KeyEqual>;

// Up in the first sixth of the glow, down over the rest.
float Envelope(float t) {
  constexpr float rise = 1.0f / 6;
  // Both slopes meet at 1: t = 1/12 gives 0.5 on the way up, and t = 7/12 gives (5/12) / (5/6) =
  // 0.5 on the way down.
  return t < rise ? t / rise : engine::Mathf::Clamp01((1 - t) / (1 - rise));
}

}  // namespace

void ReachHighlight::Fields(engine::FieldVisitor& f) {
  f("Colour", Colour);
  f("Strength", Strength);
  f("Seconds", Seconds);
}

void ReachHighlight::Show(engine::Vector3 from) {
  // Restoring has to come before the new tiles are gathered, or a half-lit tint would be recorded
  // as a block's original colour.
  _glow.Stop();
  Restore();
  const engine::Transform& root = GetTransform();
  const NavManager* nav = GetComponent<NavManager>();
  GridPoint* start =
      nav != nullptr ? nav->GetGridPoint(Helper::RoundToHalf(root.InverseTransformPoint(from))) : nullptr;
  if (start == nullptr) return;
  Positions reachable;
  for (const GridPoint* point : ReachablePoints(*start)) reachable.insert(point->Position);

  for (engine::Collider* collider : GetGameObject().GetComponentsInChildren<engine::Collider>()) {
    engine::GameObject& tile = collider->GetGameObject();
    if (tile.Layer() != TileLayer) continue;
    // Rounded the same way as the start point, so small placement offsets don't keep a tile from
    // matching its grid point in the set.
    const engine::Vector3 at = Helper::RoundToHalf(root.InverseTransformPoint(tile.GetTransform().Position()));
    if (!reachable.contains(at)) continue;
    const engine::Transform* block = tile.GetTransform().Find(TileBlock);
    if (block == nullptr) continue;
    if (auto* renderer = block->Owner().GetComponent<engine::MeshRenderer>())
      _lit.push_back({renderer, renderer->Tint});
  }
  if (!_lit.empty()) _glow = StartSequence(Glow());
}

std::vector<engine::MeshRenderer*> ReachHighlight::Lit() const {
  std::vector<engine::MeshRenderer*> lit;
  for (const LitBlock& block : _lit) {
    if (block.Renderer) lit.push_back(block.Renderer.Get());
  }
  return lit;
}

engine::Sequence ReachHighlight::Glow() {
  for (float t = 0; t < 1;) {
    Apply(Envelope(t));
    co_await engine::NextFrame{};
    // Progress is a fraction of Seconds: at 1.2 seconds, a frame of 0.03 adds 0.025.
    t += GetWorld().Time().DeltaTime() / Seconds;
  }
  Restore();
}

void ReachHighlight::Apply(float amount) {
  for (const LitBlock& block : _lit) {
    if (!block.Renderer) continue;
    engine::Color tint = engine::Color::Lerp(block.Original, Colour, Strength * amount);
    // Alpha is read afresh from the renderer, since the recorded one may be out of date by now.
    tint.a = block.Renderer->Tint.a;
    block.Renderer->Tint = tint;
  }
}

void ReachHighlight::Restore() {
  for (const LitBlock& block : _lit) {
    if (!block.Renderer) continue;
    engine::Color tint = block.Original;
    tint.a = block.Renderer->Tint.a;
    block.Renderer->Tint = tint;
  }
  _lit.clear();
}

void ReachHighlight::OnDisable() {
  _glow.Stop();
  Restore();
}

}  // namespace padvinder
