/*
 * Gives the shared grid walk its enemy side: two walking speeds, events for the start and end of a
 * walk, and calls passed on to the look, animation and sound parts. Awake finds the animation
 * controller and the sounds and stores the configured speed, so it has to run before speeds are
 * switched or anything is played. EnemyAI gives the orders and learns of a finished walk through
 * OnEnemyStopMoving. Where the part a call needs is absent, the call does nothing.
 */
#include "characters/enemy_agent.h"

#include <algorithm>
#include <array>

#include "agents/agent_sounds.h"
#include "agents/animation_manager.h"
#include "agents/enemy_animation_controller.h"
#include "platform/fields.h"
#include "platform/transform.h"

namespace padvinder {

void EnemyAgent::Fields(engine::FieldVisitor& f) {
  Agent::Fields(f);
  f("PatrolSpeed", PatrolSpeed);
}

void EnemyAgent::Awake() {
  Agent::Awake();
  // SetPatrolSpeed overwrites Parameters.MoveSpeed, so the chase speed is kept here for
  // SetNormalSpeed to restore.
  _nonPatrolSpeed = Parameters.MoveSpeed;
  _enemyAnimationController = GetComponent<EnemyAnimationController>();
  _enemySoundEffect = GetComponent<AgentSounds>();
  if (_enemyAnimationController) _enemyAnimationController->Speed = Parameters.MoveSpeed;
}

// With no path at hand the start is not announced, but the end still is once the base walk
// completes.
engine::Sequence EnemyAgent::FollowPath(bool instant) {
  // A walk replaced or cancelled stops this whole sequence, so neither end is announced for it.
  if (const auto& stack = NavigationStack()) StartMove(*stack);
  co_await Agent::FollowPath(instant);
  FinishMove();
}

void EnemyAgent::StartMove(const NavigationPath& /*navigationPath*/) { OnEnemyStartMoving.Raise(); }

void EnemyAgent::FinishMove() { OnEnemyStopMoving.Raise(); }

void EnemyAgent::PlayWakeup(engine::Vector3 playerPos) {
  SetLookAtPos(playerPos);
  if (_enemyAnimationController) _enemyAnimationController->PlayWakeup();
}

void EnemyAgent::PlayCatch(engine::Vector3 playerPos) {
  SetLookAtPos(playerPos);
  if (_enemyAnimationController) _enemyAnimationController->PlayCatch();
}

void EnemyAgent::PlayLostTracks() {
  if (_enemyAnimationController) _enemyAnimationController->PlayLostTracks();
}

void EnemyAgent::SetChaseTrigger() {
  if (_enemyAnimationController) _enemyAnimationController->ChaseTrigger();
}

void EnemyAgent::SetSeePlayerTrigger() {
  AnimationManager* anim = AnimManager();
  if (engine::Animator* animator = anim != nullptr ? anim->GetAnimator() : nullptr) animator->SetTrigger("SeePlayer");
}

void EnemyAgent::ResetAnimator() {
  if (_enemyAnimationController) _enemyAnimationController->ResetAnimator();
}

void EnemyAgent::PlaySeePlayer() {
  if (_enemySoundEffect) _enemySoundEffect->SeePlayer();
}

// False means the event was not one handled here.
bool EnemyAgent::OnAnimationEvent(std::string_view name) {
  if (name != "PlaySeePlayer") return false;
  PlaySeePlayer();
  return true;
}

void EnemyAgent::SetPatrolSpeed() { Parameters.MoveSpeed = PatrolSpeed; }

void EnemyAgent::SetNormalSpeed() { Parameters.MoveSpeed = _nonPatrolSpeed; }

engine::Vector3 EnemyAgent::GetLookAtPos() const {
  return AnimManager() != nullptr ? AnimManager()->LookAtPos : engine::Vector3::zero;
}

void EnemyAgent::SetLookAtPos(engine::Vector3 p) {
  if (AnimationManager* anim = AnimManager()) anim->SetLookAtPos(p);
}

void EnemyAgent::ResetLookAt() { SetLookAtPos(GetTransform().LocalPosition() + engine::Vector3(0, 0, AimDistance)); }

void EnemyAgent::SetLookAtPosNoRotation(engine::Vector3 direction) {
  AnimationManager* anim = AnimManager();
  if (anim == nullptr) return;
  static const std::array Axes{engine::Vector3::forward, engine::Vector3::back, engine::Vector3::right,
                               engine::Vector3::left};
  // The first match wins, not the closest: (0.7, 0, 0.7) gives forward though right fits equally,
  // while (1, 0, 0.05) fails the 0.1 test for forward and back and gives right. A zero direction
  // matches none.
  const auto axis = std::find_if(Axes.begin(), Axes.end(),
                                 [direction](engine::Vector3 a) { return engine::Vector3::Dot(direction, a) > 0.1f; });
  if (axis != Axes.end()) anim->SetLookAtLocal(*axis * AimDistance);
}

void EnemyAgent::FollowPlayer(const NavigationPath& navigationStack) { TryFollowPath(navigationStack); }

}  // namespace padvinder
