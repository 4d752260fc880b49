/*
 * Two frame hooks share the drone's motion. Update picks the eye look and turns the body toward
 * LookAtPos, and LateUpdate then derives a velocity from how far the body moved since the last
 * frame and lays spin, bob and tilt on the child transforms. PlayGoDown only sets state (CanTurn,
 * LookAtPos, the constraint), which Turn acts on in later frames.
 */
#include "agents/drone_animation_controller.h"

#include "agents/agent.h"
#include "grid/helper.h"
#include "grid/nav_manager.h"
#include "platform/aim_constraint.h"
#include "platform/fields.h"
#include "platform/log.h"
#include "platform/transform.h"
#include "platform/world.h"

namespace padvinder {

void DroneAnimationController::Fields(engine::FieldVisitor& f) {
  AnimationManager::Fields(f);
  f("Frame", Frame);
  f("RotorLeft", RotorLeft);
  f("RotorRight", RotorRight);
  f("BobHeight", BobHeight);
  f("BobSeconds", BobSeconds);
  f("TiltPerSpeed", TiltPerSpeed);
  f("MaxTilt", MaxTilt);
  f("RotorDegreesPerSecond", RotorDegreesPerSecond);
}

engine::Vector3 DroneAnimationController::TiltFor(engine::Vector3 localVelocity) const {
  // With the default 14 degrees per unit of speed, a speed of 1 leans 14 degrees, while a speed of
  // 2 would give 28 and is held at MaxTilt, 22.
  const auto lean = [this](float speed) { return engine::Mathf::Clamp(speed * TiltPerSpeed, -MaxTilt, MaxTilt); };
  return {lean(localVelocity.z), 0, -lean(localVelocity.x)};
}

void DroneAnimationController::LateUpdate() {
  const float dt = GetWorld().Time().DeltaTime();
  const engine::Vector3 position = GetTransform().Position();
  // The first frame only records the start, so the velocity below comes out as zero instead of a
  // jump from the origin. The frame's rest place is also taken here, before any bob has moved it.
  if (!_flying) {
    _flying = true;
    _lastPosition = position;
    if (Frame != nullptr) _frameRest = Frame->LocalPosition();
  }
  for (engine::Transform* rotor : {RotorLeft, RotorRight}) {
    // Either rotor may be unset. They spin before the Frame check below, so they turn even without
    // a Frame; at 900 degrees per second, a frame of 0.02 s adds 18 degrees.
    if (rotor != nullptr)
      rotor->SetLocalRotation(engine::Quaternion::Euler(0, RotorDegreesPerSecond * dt, 0) * rotor->LocalRotation());
  }
  // A frame without elapsed time must stop here, because the velocity divides by dt.
  if (Frame == nullptr || dt <= 0) return;
  const engine::Transform* body = Frame->Parent();
  const engine::Vector3 velocity = (position - _lastPosition) / dt;
  _lastPosition = position;
  // The velocity is taken into the space of the Frame's parent, since the Frame's own axes already
  // carry the tilt.
  const engine::Vector3 local = body != nullptr ? body->InverseTransformDirection(velocity) : velocity;
  // Each frame closes dt * 6 of the gap to the wanted tilt, 0.12 of it at 0.02 s. The cap at 1
  // keeps a long frame from overshooting.
  _tilt = engine::Vector3::Lerp(_tilt, TiltFor(local), std::min(1.0f, dt * 6));
  _hoverTime += dt;
  const float bob = BobSeconds > 0 ? BobHeight * std::sin(2 * engine::Mathf::PI * _hoverTime / BobSeconds) : 0;
  // The bob is added to the stored rest place, not to the current one, so it cannot drift.
  Frame->SetLocalPosition(_frameRest + engine::Vector3(0, bob, 0));
  Frame->SetLocalRotation(engine::Quaternion::Euler(_tilt));
}

void DroneAnimationController::Update() {
  Blink();
  Turn();
}

void DroneAnimationController::Blink() {
  // The timer is zero on the first update and on the one after a look was picked, so the parameter
  // goes back to -1 before the next wait.
  if (_timer == 0) SetInteger("EyeParameter", -1);
  _timer += GetWorld().Time().DeltaTime();
  if (_timer < _timerBeforeAction) return;
  _timer = 0;
  SetInteger("EyeParameter", GetWorld().Random().Range(0, 3));
}

void DroneAnimationController::Turn() {
  engine::Transform& self = GetTransform();
  // A zero LookAtPos means there is nothing to look at.
  if (LookAtPos == engine::Vector3::zero || LookAtPos == self.Position()) return;
  if (CanTurn) {
    engine::Vector3 heading = LookAtPos - self.Position();
    heading.y = 0;
    // A target straight above or below leaves no flat heading for LookRotation to use.
    if (heading == engine::Vector3::zero) return;
    const float fraction = GetWorld().Time().DeltaTime() * RotationDamping;
    self.SetRotation(engine::Quaternion::Slerp(self.Rotation(), engine::Quaternion::LookRotation(heading), fraction));
    return;
  }
  const engine::AimConstraint* aim = _agent ? _agent->aimConstraint() : nullptr;
  if (aim != nullptr && !aim->ConstraintActive) {
    // The body's own turn is cleared before the constraint takes over, so a heading left from
    // flying is not added to it.
    self.SetLocalRotation(engine::Quaternion::identity);
    _agent->ActiveConstraint(true);
  }
  if (AimTarget != nullptr) AimTarget->SetLocalPosition(LookAtPos);
}

void DroneAnimationController::PlayGoDown(engine::Vector3 worldPlayerPos) {
  CanTurn = true;
  // The constraint goes off because Turn now rotates the body itself.
  if (_agent) _agent->ActiveConstraint(false);
  const NavManager* nav = NavManager::INSTANCE.Get();
  LookAtPos = nav != nullptr ? nav->GetWorldGridPointPosition(worldPlayerPos) : worldPlayerPos;
  engine::Log::Info("[DRONE] Look = " + Helper::VectorText(LookAtPos));
}

engine::Sequence DroneAnimationController::StartRun() {
  co_await RampUp();
  _singleStep = false;
}

engine::Sequence DroneAnimationController::EndRun() { co_await RampDown(); }

}  // namespace padvinder
