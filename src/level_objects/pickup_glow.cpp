/*
 * Moves a pickup's gem while the pickup has an enabled collider, then plays its sparkle once.
 * Start records the gem's resting place and scale, and Update works out each pose from these and
 * the game time, so no error builds up over the frames. Sparkle sets the caught flag, after which
 * Update does nothing.
 */
#include "level_objects/pickup_glow.h"

#include <cmath>

#include "platform/collider.h"
#include "platform/fields.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/particle_system.h"
#include "platform/world.h"

namespace padvinder {

void PickupGlow::Fields(engine::FieldVisitor& f) {
  f("BobHeight", BobHeight);
  f("BobPeriod", BobPeriod);
  f("SpinSpeed", SpinSpeed);
  f("Pulse", Pulse);
}

void PickupGlow::Start() {
  engine::Transform* gem = GetTransform().Find(GemName);
  if (gem == nullptr) {
    engine::Log::Warning("[Pickup] " + GetGameObject().Name() + " has no child '" + GemName + "' to bob");
    return;
  }
  _gem = &gem->Owner();
  _gemPlace = gem->LocalPosition();
  _gemScale = gem->LocalScale();
  // Half a lattice step apart is a quarter of a bob apart.
  const engine::Vector3 at = GetTransform().Position();
  _phase = (at.x + at.z) * engine::Mathf::PI;
}

void PickupGlow::Update() {
  if (_caught) return;
  // Tested before the gem, so that a pickup without a gem child can still sparkle.
  if (!WaitingToBeCaught()) {
    Sparkle();
    return;
  }
  if (!_gem) return;
  const float time = GetWorld().Time().GameTime();
  const float wave = std::sin(time * 2 * engine::Mathf::PI / BobPeriod + _phase);
  engine::Transform& gem = _gem->GetTransform();
  gem.SetLocalPosition(_gemPlace + engine::Vector3::up * (BobHeight * wave));
  gem.SetLocalEulerAngles({0, std::fmod(time * SpinSpeed, 360.0f), 0});
  // The factor runs from 1 at the bottom to 1 + Pulse at the top: with a Pulse of 0.1 it is 1.05
  // halfway.
  gem.SetLocalScale(_gemScale * (1 + Pulse * (wave + 1) / 2));
}

bool PickupGlow::WaitingToBeCaught() const {
  for (const engine::Collider* collider : GetGameObject().GetComponents<engine::Collider>()) {
    if (collider->Enabled()) return true;
  }
  // A pickup with no collider at all also ends up here and counts as caught.
  return false;
}

void PickupGlow::Sparkle() {
  _caught = true;
  if (_gem) {
    _gem->GetTransform().SetLocalPosition(_gemPlace);
    _gem->GetTransform().SetLocalScale(_gemScale);
  }
  engine::Transform* sparkle = GetTransform().Find(SparkleName);
  if (sparkle == nullptr) return;
  for (engine::ParticleSystem* system : sparkle->Owner().GetComponentsInChildren<engine::ParticleSystem>()) {
    system->Play(false);
  }
}

}  // namespace padvinder
