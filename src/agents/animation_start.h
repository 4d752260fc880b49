#pragma once
// On a state of a character's animation controller: tells the agent that the state's animation
// started (the agent stops its idle watchdog).

#include "platform/event.h"
#include "platform/state_machine_behaviour.h"

namespace padvinder {

class AnimationStart final : public engine::StateMachineBehaviour {
 public:
  engine::Event<> OnAnimationStart;

  void OnStateEnter(engine::Animator& /*animator*/, const engine::AnimatorStateInfo& /*state*/) override {
    OnAnimationStart.Raise();
  }
};

}  // namespace padvinder
