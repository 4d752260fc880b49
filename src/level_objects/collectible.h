#pragma once
// A trophy (a totem or artefact) in a level: it spins and glows until the avatar walks into it,
// then rises, grows, bursts into particles and goes, and is recorded as owned in the save data.
// Each trophy is owned once.

#include <string>

#include "platform/component.h"
#include "platform/curve.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/mesh_renderer.h"
#include "platform/object.h"
#include "platform/object_template.h"
#include "platform/sequence.h"
#include "progression/collectible_serializable.h"

namespace padvinder {

class Collectible final : public engine::Component {
 public:
  // A trophy was touched, owned before or not: the in-level menu counts it.
  static inline engine::Event<> OnTrophyTouched;
  // A trophy was collected now: the analytics report its name.
  static inline engine::Event<const CollectibleSerializable&> OnTrophyCollected;

  // Shader values of the trophy's own material.
  static constexpr const char* EmissiveProperty = "_EmissiveMultiply";
  static constexpr const char* HeightProperty = "_Height";
  // Seconds of one idle glow cycle.
  static constexpr float GlowCycle = 4;

  // The trophy's saved record.
  CollectibleSerializable collectible;
  // Spawned when collected.
  const engine::ObjectTemplate* PickupParticles = nullptr;
  // Glow strength at full curve value.
  float TargetEmissive = 3;
  // Seconds of the collect animation.
  float AnimationTime = 3;
  // Glow, size factor and rise over normalised time.
  engine::AnimationCurve EmissiveCurve = engine::AnimationCurve::EaseInOut(0, 0.1f, 1, 1);
  engine::AnimationCurve ScaleCurve = engine::AnimationCurve::EaseInOut(0, 0.1f, 1, 1);
  engine::AnimationCurve PositionCurve = engine::AnimationCurve::EaseInOut(0, 0.1f, 1, 1);
  // Spin rate in degrees per second, about a world axis.
  float speed = 10;
  engine::Vector3 direction;
  // Time factor of both animations.
  float animationSpeed = 1;

  // The avatar walked into the trophy.
  void GetCollectible();

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Sequence IdleGlow();
  engine::Sequence CollectAnimation();
  void SetFloat(const char* property, float value);

  // Its own material carries the shader values.
  engine::Ref<engine::MeshRenderer> _renderer;
};

}  // namespace padvinder
