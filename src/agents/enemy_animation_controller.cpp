#include "agents/enemy_animation_controller.h"

#include "platform/fields.h"

namespace padvinder {

void EnemyAnimationController::Fields(engine::FieldVisitor& f) {
  AnimationManager::Fields(f);
  f("Speed", Speed);
}

engine::Sequence EnemyAnimationController::StartRun() {
  co_await RampUp();
  if (_singleStep) {
    _singleStep = false;
  } else {
    SetFloat("WalkBlend", 1);
  }
}

engine::Sequence EnemyAnimationController::EndRun() { co_await RampDown(); }

void EnemyAnimationController::PlayCatch() {
  SetTrigger("Kill_Face");
  SetFloat("WalkBlend", 0);
}

void EnemyAnimationController::PlayWakeup() {
  SetTrigger("WakeUp");
  SetFloat("WalkBlend", 0);
}

void EnemyAnimationController::PlayLostTracks() {
  SetTrigger("LostTracks");
  SetFloat("WalkBlend", 0);
}

void EnemyAnimationController::ChaseTrigger() { SetTrigger("Chase"); }

void EnemyAnimationController::ResetAnimator() {
  SetFloat("WalkBlend", 0);
  SetTrigger("Reset");
}

}  // namespace padvinder
