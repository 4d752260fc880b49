/*
 * Leaving a state raises the event before the avatar's action state is read, so a change made by
 * listeners during that call decides which stop flag is cleared. Other characters only raise the
 * event.
 */
#include "agents/animation_end.h"

#include "agents/player_agent.h"
#include "platform/animator.h"
#include "platform/game_object.h"

namespace padvinder {

void AnimationEnd::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& /*state*/) {
  OnAnimationEnd.Raise();
  const auto* player = animator.GetGameObject().GetComponentInParent<PlayerAgent>();
  if (player == nullptr) return;
  if (player->ActionState() == Agent::AgentActionState::TeleportDown) {
    animator.SetBool("StopTeleport", false);
  } else if (player->ActionState() == Agent::AgentActionState::Lever) {
    animator.SetBool("StopLever", false);
  }
}

}  // namespace padvinder
