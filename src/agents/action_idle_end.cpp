/*
 * Looks up the player animation controller from the animator's object on state exit and stops its
 * idle action; without one nothing happens.
 */
#include "agents/action_idle_end.h"

#include "agents/player_animation_controller.h"
#include "platform/animator.h"
#include "platform/game_object.h"

namespace padvinder {

void ActionIdleEnd::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& /*state*/) {
  if (auto* controller = animator.GetGameObject().GetComponentInParent<PlayerAnimationController>()) {
    controller->StopActionIdle();
  }
}

}  // namespace padvinder
