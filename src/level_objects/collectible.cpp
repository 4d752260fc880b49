/*
 * Carries a trophy from its idle spin and glow to its collection. Start finds the renderer and
 * begins the endless glow sequence, while Update spins the object. GetCollectible starts the
 * collect animation, marks the record owned and hands it to the listeners and the save data.
 */
#include "level_objects/collectible.h"

#include <cmath>

#include "platform/fields.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/material.h"
#include "platform/transform.h"
#include "platform/world.h"
#include "progression/data_manager.h"

namespace padvinder {

void Collectible::Fields(engine::FieldVisitor& f) {
  f("collectible", collectible);
  f("PickupParticles", PickupParticles);
  f("TargetEmissive", TargetEmissive);
  f("AnimationTime", AnimationTime);
  f("EmissiveCurve", EmissiveCurve);
  f("ScaleCurve", ScaleCurve);
  f("PositionCurve", PositionCurve);
  f("speed", speed);
  f("direction", direction);
  f("animationSpeed", animationSpeed);
}

void Collectible::Start() {
  _renderer = GetGameObject().GetComponentInChildren<engine::MeshRenderer>();
  StartSequence(IdleGlow());
}

void Collectible::Update() {
  engine::Transform& t = GetTransform();
  // The new turn is multiplied on the left, so the axis stays fixed in the world however the
  // trophy is already turned. At a speed of 10, a frame of 0.1 seconds adds 1 degree.
  t.SetRotation(engine::Quaternion::AngleAxis(speed * GetWorld().Time().DeltaTime(), direction) * t.Rotation());
}

void Collectible::GetCollectible() {
  OnTrophyTouched.Raise();
  // An owned trophy still raises the touch event but goes no further, so a second touch neither
  // restarts the animation nor records it again.
  if (collectible.Owned) {
    engine::Log::Info("[Score] Trophy already collected");
    return;
  }
  engine::Log::Info("Collectible activated !");
  StartSequence(CollectAnimation());
  // Set before the event and the save, so both are given a record already marked as owned.
  collectible.Owned = true;
  OnTrophyCollected.Raise(collectible);
  if (DataManager::INSTANCE) {
    DataManager::INSTANCE->AddCollectible(collectible);
  } else {
    engine::Log::Warning("[Score] No save data: trophy " + std::to_string(collectible.ID) + " not saved");
  }
}

engine::Sequence Collectible::IdleGlow() {
  const engine::Time& time = GetWorld().Time();
  while (true) {
    for (float t = 0; t < GlowCycle;) {
      t += time.DeltaTime() * animationSpeed;
      SetFloat(EmissiveProperty, EmissiveCurve.Evaluate(t) * TargetEmissive);
      const float wave = (std::sin(time.GameTime()) + 1) / 2;
      // The wave runs from 0 to 1, which moves the height between 0.02 and 0.17; a sine of 0 gives
      // 0.095.
      SetFloat(HeightProperty, 0.02f + (0.17f - 0.02f) * wave);
      co_await engine::NextFrame{};
    }
    co_await engine::NextFrame{};
  }
}

engine::Sequence Collectible::CollectAnimation() {
  engine::Transform& transform = GetTransform();
  const engine::Vector3 start = transform.Position();
  const engine::Vector3 scale = transform.LocalScale();
  float t = 0;
  // An AnimationTime of 0 skips the loop, so the division never meets a zero.
  while (t < AnimationTime) {
    const float u = t / AnimationTime;
    SetFloat(EmissiveProperty, EmissiveCurve.Evaluate(u) * TargetEmissive);
    transform.SetPosition(start + engine::Vector3::up * PositionCurve.Evaluate(u));
    transform.SetLocalScale(scale * ScaleCurve.Evaluate(u));
    t += GetWorld().Time().DeltaTime() * animationSpeed;
    co_await engine::NextFrame{};
  }
  // Where the trophy is now, not where its level-local position would put it in the world.
  if (PickupParticles != nullptr) {
    GetWorld().Instantiate(*PickupParticles, transform.Position(), engine::Quaternion::identity, &transform);
  }
  GetWorld().Destroy(&GetGameObject(), 2.0f);
}

void Collectible::SetFloat(const char* property, float value) {
  if (_renderer) _renderer->GetMaterial().SetFloat(property, value);
}

}  // namespace padvinder
