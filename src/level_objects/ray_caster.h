#pragma once
// The light beam of a caster, prism or receiver, beside the object's actionable. A caster emits
// from the start; its beam lights prisms, which send it on in one of two directions, and
// receivers, which switch the bridges under their identifier bits. Turning a caster or prism
// puts out everything downstream; its beam finds the new chain once the turning animation ends.
//
// The object's parts: `Rotator` gives the beam's origin and direction (its forward axis);
// `ParticleCollider`, under the Rotator, marks where the beam stops; `Beam` is what is shown
// while the object emits (for a caster or prism a thin glowing cylinder under the Rotator, along
// its forward axis, stretched to the stop; for a receiver its glow); `Particles`, if any, run
// with it. A prism's entry colliders are grandchildren of the prism on layer 14; one named
// "Collider1" turns the beam a quarter turn.

#include <cstdint>

#include "grid/actionable_ids.h"
#include "level_objects/light_beam.h"
#include "platform/math.h"
#include "platform/object.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace padvinder {

class ActionableBehavior;

class RayCaster final : public LightBeam {
 public:
  // Beams hit layers 0, 11 and 14.
  static constexpr std::int32_t BeamLayers = 18433;
  static constexpr float MaxDistance = 20;
  // Where the stop goes when the beam meets nothing, in the Rotator's frame.
  static constexpr float NoHitStop = 1000;
  // The state behaviour the turning states of the caster and prism controllers carry.
  static constexpr const char* TurnEndBehaviour = "CasterAnimationEnd";

  engine::ParticleSystem* Particles = nullptr;
  engine::Transform* Rotator = nullptr;
  engine::Transform* ParticleCollider = nullptr;
  engine::GameObject* Beam = nullptr;

  // Lit by a beam (prisms and receivers).
  [[nodiscard]] bool Active() const { return _active; }
  void SetActive(bool active) { _active = active; }
  // Emitting: its beam (or glow) is on.
  [[nodiscard]] bool IsActivated() const { return _isActivated; }
  [[nodiscard]] ActionableIds::CasterType Type() const { return _type; }

  // Lights a prism: entered through "Collider1" (`reversed`) it sends the beam a quarter turn
  // away from where it sends a beam entering by its other collider.
  void TurnOn(bool reversed);
  void Desactivate() override;
  // Starts or stops emitting to match Active.
  void SetParticles();
  // The turning animation ended: the beam casts again.
  void AnimationEnded();

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  class TurnEnd;

  // One ray along the Rotator, and what it lights.
  void Cast();
  void LightReceiver(RayCaster& receiver);
  void LightPrism(RayCaster& prism, const engine::GameObject& entry);
  [[nodiscard]] bool IgnoredPair(const RayCaster& prism) const;
  [[nodiscard]] bool IsOwnPart(const engine::GameObject& hit) const;
  [[nodiscard]] bool Lights(const RayCaster& other) const;
  // Shows or hides the beam and its particles.
  void Emit(bool on);
  // Moves the stop (in the Rotator's frame) and stretches the beam to it.
  void PlaceStop(engine::Vector3 local);
  void FitBeam();

  ActionableBehavior* _actionable = nullptr;
  ActionableIds::CasterType _type = ActionableIds::CasterType::Caster;
  std::int32_t _layerMask = BeamLayers;
  bool _isActivated = false;
  bool _active = false;
  float _startCooldown = 3;
};

}  // namespace padvinder
