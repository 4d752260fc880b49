/*
 * Publishes the length of the state being entered on the AnimationManager above the animator's
 * object, and 0 on leaving it. Without a manager both callbacks do nothing.
 */
#include "agents/animation_length.h"

#include "agents/animation_manager.h"
#include "platform/animator.h"
#include "platform/game_object.h"

namespace padvinder {

void AnimationLength::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) {
  if (AnimationManager* manager = Manager(animator)) manager->CurrentAnimTime = state.Length;
}

void AnimationLength::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& /*state*/) {
  if (AnimationManager* manager = Manager(animator)) manager->CurrentAnimTime = 0;
}

AnimationManager* AnimationLength::Manager(const engine::Animator& animator) {
  // Searched on first use and then kept; a search that found nothing is repeated at the next call.
  if (!_manager) _manager = animator.GetGameObject().GetComponentInParent<AnimationManager>();
  return _manager.Get();
}

}  // namespace padvinder
