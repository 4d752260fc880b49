#pragma once
// On a state of a character's animation controller: tells the agent that the state's animation
// ended, which advances its action state. On the avatar it also lets go of the early stops of a
// finished teleport or lever pull.

#include "platform/event.h"
#include "platform/state_machine_behaviour.h"

namespace padvinder {

class AnimationEnd final : public engine::StateMachineBehaviour {
 public:
  engine::Event<> OnAnimationEnd;

  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
};

}  // namespace padvinder
