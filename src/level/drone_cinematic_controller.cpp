/*
 * Moves a drone either by pushing its rigid body or by setting its local position from a sequence.
 * Start picks the first move from Mode, and the public methods can replace it later. The approach,
 * the dive and the climb share one handle, `_move`, so that two of them do not write the position
 * at once. The forward push lives in Update and needs both Mode GoForward and `_moving`.
 */
#include "level/drone_cinematic_controller.h"

#include "platform/audio_source.h"
#include "platform/game_object.h"
#include "platform/rigid_body.h"
#include "platform/transform.h"
#include "platform/world.h"

namespace padvinder {

using engine::Vector3;

void DroneCinematicController::Fields(engine::FieldVisitor& f) {
  f("Mode", Mode);
  f("Force", Force);
  f("TargetPosition", TargetPosition);
  f("GoDownCurve", GoDownCurve);
  f("GoUpCurve", GoUpCurve);
  f("MoveSpeed", MoveSpeed);
  f("DelayToGoDown", DelayToGoDown);
  f("EnableGravityOnCollision", EnableGravityOnCollision);
}

void DroneCinematicController::Start() {
  switch (Mode) {
    case DroneMode::Moving:
      // Moving is only a starting choice: it turns into GoForward with the flag set, the pair
      // Update asks for, so the push begins without an approach.
      _moving = true;
      Mode = DroneMode::GoForward;
      break;
    case DroneMode::GoDown:
      // The place where the drone was set in the scene is the dive's target; Dive itself lifts it
      // to the starting height.
      Restart(Dive(GetTransform().LocalPosition()));
      break;
    case DroneMode::GoForward:
      GoTo();
      break;
    case DroneMode::Nothing:
    case DroneMode::GoUpward:
      break;
  }
}

void DroneCinematicController::Update() {
  if (Mode != DroneMode::GoForward || !_moving) return;
  if (auto* body = GetComponent<engine::RigidBody>()) body->AddForce(-GetTransform().Up() * Force);
}

// The old move is stopped first, or both would set the position in the same frames.
void DroneCinematicController::Restart(engine::Sequence move) {
  _move.Stop();
  _move = StartSequence(std::move(move));
}

void DroneCinematicController::GoForward() {
  Mode = DroneMode::GoForward;
  _moving = true;
}

void DroneCinematicController::GoTo() { Restart(Approach(true)); }

void DroneCinematicController::GoToSimple() { Restart(Approach(false)); }

// Runs beside the current move and leaves it alone. It only sets the flag, so the push follows
// only if Mode is GoForward by then.
void DroneCinematicController::SetMoveDelay(float delay) { StartSequence(MoveAfter(delay)); }

engine::Sequence DroneCinematicController::MoveAfter(float delay) {
  co_await engine::WaitForSeconds(delay);
  _moving = true;
}

engine::Sequence DroneCinematicController::Approach(bool thenFly) {
  engine::Transform& self = GetTransform();
  // The exact comparison works because MoveTowards ends on the target itself and does not step
  // past it. The step is per frame, not per second: 0.3 units take about 10 frames.
  while (!(self.LocalPosition() == TargetPosition)) {
    self.SetLocalPosition(Vector3::MoveTowards(self.LocalPosition(), TargetPosition, ApproachStep));
    co_await engine::NextFrame{};
  }
  if (thenFly) {
    GoForward();
    co_return;
  }
  // With Mode at Nothing Update no longer pushes, and gravity alone takes the drone down.
  Mode = DroneMode::Nothing;
  if (auto* body = GetComponent<engine::RigidBody>()) body->UseGravity = true;
}

engine::Sequence DroneCinematicController::Dive(Vector3 target) {
  engine::Transform& self = GetTransform();
  self.SetLocalPosition(target + Vector3::up * FlightHeight);
  co_await engine::WaitForSeconds(DelayToGoDown);
  // The length is the target's distance from the local origin, not the height of the dive, and it
  // sets the pace: at length 9 and MoveSpeed 4.5, t grows by 0.5 a second and the loop lasts about
  // 2 seconds.
  const float length = target.Magnitude();
  float t = 0;
  while (t <= 1) {
    // Each step starts from the present position, so the curve gives the share of the remaining
    // way covered in this frame.
    self.SetLocalPosition(Vector3::Lerp(self.LocalPosition(), target, GoDownCurve.Evaluate(t)));
    // A target at the level's origin has no length to travel: the dive ends at once.
    t = length > 0 ? t + GetWorld().Time().DeltaTime() * MoveSpeed / length : 2;
    co_await engine::NextFrame{};
  }
  // Lands on the target exactly, whatever the curve gave at its end.
  self.SetLocalPosition(target);
}

void DroneCinematicController::GoUp() {
  _move.Stop();
  // The running move is stopped even when the object is inactive; a new one is started only on an
  // active object.
  if (GetGameObject().ActiveInHierarchy()) _move = StartSequence(Climb());
}

engine::Sequence DroneCinematicController::Climb() {
  engine::Transform& self = GetTransform();
  const float length = (self.LocalPosition() + Vector3::up * FlightHeight).Magnitude();
  float t = 0;
  while (t <= 1) {
    const Vector3 current = self.LocalPosition();
    // The steps add up, as each starts where the last one ended: with the linear curve, a frame at
    // t = 0.1 adds 50 units.
    self.SetLocalPosition(Vector3::Lerp(current, current + Vector3::up * FlightHeight, GoUpCurve.Evaluate(t)));
    t = length > 0 ? t + GetWorld().Time().DeltaTime() * MoveSpeed / length : 2;
    co_await engine::NextFrame{};
  }
  self.SetLocalPosition(self.LocalPosition() + Vector3::up * FlightHeight);
  // The drone stays active for 2 more seconds, then is switched off.
  co_await engine::WaitForSeconds(2);
  GetGameObject().SetActive(false);
}

void DroneCinematicController::OnCollisionEnter(engine::Collider& /*other*/) {
  if (EnableGravityOnCollision) {
    if (auto* body = GetComponent<engine::RigidBody>()) body->UseGravity = true;
    // Ends the push in Update, which would otherwise work on against the fall.
    Mode = DroneMode::Nothing;
  }
  // Repeated contacts do not restart a sound that is still playing.
  if (auto* sound = GetComponent<engine::AudioSource>(); sound != nullptr && !sound->IsPlaying()) sound->Play();
}

}  // namespace padvinder
