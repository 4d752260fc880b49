#pragma once
// On the fidget state of the avatar's animation controller: leaving it ends the fidget pose, as
// the end of the fidget clip does, so that the avatar stands normally until the next fidget.

#include "platform/state_machine_behaviour.h"

namespace padvinder {

class ActionIdleEnd final : public engine::StateMachineBehaviour {
 public:
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
};

}  // namespace padvinder
