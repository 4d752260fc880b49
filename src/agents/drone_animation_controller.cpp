#include "agents/drone_animation_controller.h"

#include "agents/agent.h"
#include "grid/helper.h"
#include "grid/nav_manager.h"
#include "platform/aim_constraint.h"
#include "platform/log.h"
#include "platform/transform.h"
#include "platform/world.h"

namespace padvinder {

void DroneAnimationController::Update() {
  Blink();
  Turn();
}

void DroneAnimationController::Blink() {
  if (_timer == 0) SetInteger("EyeParameter", -1);
  _timer += GetWorld().Time().DeltaTime();
  if (_timer < _timerBeforeAction) return;
  _timer = 0;
  SetInteger("EyeParameter", GetWorld().Random().Range(0, 3));
}

void DroneAnimationController::Turn() {
  engine::Transform& self = GetTransform();
  if (LookAtPos == engine::Vector3::zero || LookAtPos == self.Position()) return;
  if (CanTurn) {
    engine::Vector3 heading = LookAtPos - self.Position();
    heading.y = 0;
    if (heading == engine::Vector3::zero) return;
    const float fraction = GetWorld().Time().DeltaTime() * RotationDamping;
    self.SetRotation(engine::Quaternion::Slerp(self.Rotation(), engine::Quaternion::LookRotation(heading), fraction));
    return;
  }
  const engine::AimConstraint* aim = _agent ? _agent->aimConstraint() : nullptr;
  if (aim != nullptr && !aim->ConstraintActive) {
    self.SetLocalRotation(engine::Quaternion::identity);
    _agent->ActiveConstraint(true);
  }
  if (AimTarget != nullptr) AimTarget->SetLocalPosition(LookAtPos);
}

void DroneAnimationController::PlayGoDown(engine::Vector3 worldPlayerPos) {
  CanTurn = true;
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
