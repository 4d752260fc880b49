#pragma once
// A scripted drone, not the companion: it flies in, dives, takes off or drops as dialogues and
// buttons ask. It sits on an object with a rigid body; flying forward is a push along its own
// down direction each frame, and a collision can switch its gravity on.

#include <cstdint>

#include "platform/collision_receiver.h"
#include "platform/component.h"
#include "platform/curve.h"
#include "platform/fields.h"
#include "platform/math.h"
#include "platform/sequence.h"

namespace padvinder {

class DroneCinematicController final : public engine::Component, public engine::CollisionReceiver {
 public:
  enum class DroneMode : std::int32_t { Nothing = 0, GoForward = 1, GoUpward = 2, GoDown = 3, Moving = 4 };

  // How far a dive starts above its target, and a climb ends above its start.
  static constexpr float FlightHeight = 500;
  // Most units the approach moves each frame.
  static constexpr float ApproachStep = 0.03f;

  DroneMode Mode = DroneMode::Nothing;
  // Push each frame while flying forward.
  float Force = 0;
  // Level-local.
  engine::Vector3 TargetPosition;
  engine::AnimationCurve GoDownCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  engine::AnimationCurve GoUpCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  float MoveSpeed = 4.5f;
  float DelayToGoDown = 0;
  bool EnableGravityOnCollision = false;

  void GoForward();
  void GoUp();
  // Approaches TargetPosition, then flies forward.
  void GoTo();
  // Approaches TargetPosition, then drops.
  void GoToSimple();
  void SetMoveDelay(float delay);
  void SetMoving() { _moving = true; }
  [[nodiscard]] bool IsMoving() const { return _moving; }

  void OnCollisionEnter(engine::Collider& other) override;
  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Sequence Approach(bool thenFly);
  engine::Sequence Dive(engine::Vector3 target);
  engine::Sequence Climb();
  engine::Sequence MoveAfter(float delay);
  void Restart(engine::Sequence move);

  bool _moving = false;
  engine::SequenceHandle _move;
};

}  // namespace padvinder

template <>
struct engine::EnumNames<padvinder::DroneCinematicController::DroneMode> {
  static constexpr const char* Names[] = {"Nothing", "GoForward", "GoUpward", "GoDown", "Moving"};
};
