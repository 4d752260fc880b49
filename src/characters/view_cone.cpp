#include "characters/view_cone.h"

#include <cmath>
#include <string>

#include "characters/enemy_ai.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/mesh_renderer.h"
#include "platform/transform.h"
#include "platform/world.h"

namespace padvinder {

using engine::Vector3;

namespace {
// The wedges lie this thin, just off the ground.
constexpr float Thickness = 0.01f;
}  // namespace

void ViewCone::Fields(engine::FieldVisitor& f) {
  f("Segments", Segments);
  f("Tint", Tint);
  f("Sleepy", Sleepy);
}

void ViewCone::Start() {
  for (const engine::Transform* up = GetTransform().Parent(); up != nullptr && _ai == nullptr; up = up->Parent()) {
    _ai = up->Owner().GetComponent<EnemyAI>();
  }
  if (_ai == nullptr) {
    engine::Log::Warning("[Enemy] View '" + GetGameObject().Name() + "' is not under an enemy: nothing to draw");
    return;
  }
  if (Sleepy) {
    if (auto* disc = GetComponent<engine::MeshRenderer>()) _wedges.push_back(disc);
  } else {
    const int count = engine::Mathf::Clamp(Segments, 1, 32);
    for (int i = 0; i < count; ++i) {
      engine::GameObject& wedge = GetWorld().CreateObject("Wedge" + std::to_string(i), &GetTransform());
      auto& mesh = wedge.AddComponent<engine::MeshRenderer>();
      mesh.Shape = engine::PrimitiveShape::Cone;
      mesh.Tint = Tint;
      mesh.CastShadows = false;
      mesh.ReceiveShadows = false;
      _wedges.push_back(&mesh);
    }
  }
  Place();
}

void ViewCone::Update() {
  if (_ai == nullptr) return;
  const float range = Sleepy ? _ai->DistToCatch : _ai->ViewRange;
  if (range != _range || (!Sleepy && _ai->ViewAngle != _angle) || GroundScale() != _scale) Place();
}

float ViewCone::GroundScale() const {
  const float scale = GetTransform().LossyScale().x;
  return scale > 0 ? scale : 1;
}

void ViewCone::Place() {
  // The sight is measured in world units; the enemy may be drawn smaller or larger.
  _scale = GroundScale();
  if (Sleepy) {
    _range = _ai->DistToCatch;
    const float across = 2 * _range / _scale;
    for (engine::MeshRenderer* disc : _wedges) disc->Size = {across, Thickness, across};
    return;
  }
  _range = _ai->ViewRange;
  _angle = _ai->ViewAngle;
  const float reach = _range / _scale;
  // Each wedge is a flat cone lying with its tip at the enemy's feet: a triangle reaching the
  // range at its corners, so the fan's edge touches the sight circle.
  const float step = _angle / static_cast<float>(_wedges.size());
  const float half = step / 2 * engine::Mathf::Deg2Rad;
  const float length = reach * std::cos(half);
  const float width = 2 * reach * std::sin(half);
  for (std::size_t i = 0; i < _wedges.size(); ++i) {
    const float heading = -_angle / 2 + step * (static_cast<float>(i) + 0.5f);
    const engine::Quaternion turn = engine::Quaternion::Euler(0, heading, 0);
    engine::Transform& wedge = _wedges[i]->GetTransform();
    wedge.SetLocalPosition(turn * Vector3(0, 0, length / 2));
    wedge.SetLocalRotation(turn * engine::Quaternion::Euler(-90, 0, 0));
    _wedges[i]->Size = {width, length, Thickness};
  }
}

}  // namespace padvinder
