/*
 * LateUpdate reads the animator's current state, poses the model through Rig and then works out
 * which of the two marks is shown. The Play methods and ChaseTrigger only fire triggers and set
 * the blend, so a mark follows the state the animator really reached, not the request. The run
 * sequences drive WalkBlend around the ramps.
 */
#include "agents/enemy_animation_controller.h"

#include "platform/animator.h"
#include "platform/fields.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/world.h"

namespace padvinder {

void EnemyAnimationController::Fields(engine::FieldVisitor& f) {
  AnimationManager::Fields(f);
  f("Speed", Speed);
  Rig.Fields(f);
  f("Alert", Alert);
  f("Search", Search);
}

void EnemyAnimationController::LateUpdate() {
  const engine::Time& time = GetWorld().Time();
  const engine::Animator* animator = GetAnimator();
  Rig.Follow(animator, time.DeltaTime(), time.GameTime(), false);
  const bool search = animator != nullptr && animator->IsInState("LostTracks");
  const bool alerted = animator != nullptr && (animator->IsInState("Exclamation") || animator->IsInState("Chase"));
  // The alert stays up a while, so the pause between the start and the chase does not blink it.
  _alertHold = alerted ? AlertHoldSeconds : _alertHold - time.DeltaTime();
  // Searching wins over a hold that has not run out, so the two marks are never up together.
  const bool alert = !search && _alertHold > 0;
  const engine::GameObject* shown = search ? Search : alert ? Alert : nullptr;
  // The time grows only while the same mark stays up. A change of mark, or none, restarts it at 0,
  // which makes the next mark pop up from the start.
  _markTime = shown != nullptr && shown == _shownMark ? _markTime + time.DeltaTime() : 0;
  _shownMark = shown;
  ShowMark(Alert, alert);
  ShowMark(Search, search);
}

void EnemyAnimationController::ShowMark(engine::GameObject* mark, bool shown) {
  if (mark == nullptr) return;
  // The active flag is written only when it changes, while the scale below is set every frame the
  // mark is up.
  if (mark->ActiveSelf() != shown) mark->SetActive(shown);
  if (shown) mark->GetTransform().SetLocalScale(engine::Vector3::one * MarkScale(_markTime));
}

engine::Sequence EnemyAnimationController::StartRun() {
  co_await RampUp();
  if (_singleStep) {
    // A single step uses up its flag and leaves the blend where the ramp ended; a longer walk is
    // set to exactly 1.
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
