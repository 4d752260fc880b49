#pragma once
// On a state of a light caster's animation controller: tells its beam that the turning animation
// ended, so that it casts again.

#include "platform/event.h"
#include "platform/state_machine_behaviour.h"

namespace padvinder {

class CasterAnimationEnd final : public engine::StateMachineBehaviour {
 public:
  engine::Event<> OnCasterAnimationEnd;

  void OnStateExit(engine::Animator& /*animator*/, const engine::AnimatorStateInfo& /*state*/) override {
    OnCasterAnimationEnd.Raise();
  }
};

}  // namespace padvinder
