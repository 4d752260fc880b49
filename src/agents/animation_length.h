#pragma once
// On a state of a character's animation controller: keeps the animation manager's
// CurrentAnimTime at the length of the state being played, 0 once it is left (enemies wait for
// their wake-up and lost-tracks animations with it).

#include "platform/object.h"
#include "platform/state_machine_behaviour.h"

namespace padvinder {

class AnimationManager;

class AnimationLength final : public engine::StateMachineBehaviour {
 public:
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;

 private:
  AnimationManager* Manager(const engine::Animator& animator);

  engine::Ref<AnimationManager> _manager;
};

}  // namespace padvinder
