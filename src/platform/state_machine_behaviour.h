#pragma once
// Behaviours on the states of an animation controller: told when their state is entered and left.
// The controller asset lists them by type name per state ("behaviours": ["AnimationEnd"]); each
// Animator makes its own instances from the StateMachineBehaviourRegistry, so two characters
// sharing a controller never share a behaviour.

#include <string_view>

namespace engine {

class Animator;

// The state being entered or left, as the animator saw it at that moment.
struct AnimatorStateInfo {
  std::string_view Name;  // valid while the animator keeps its controller
  int NameHash = 0;
  float Length = 0;  // seconds at speed 1
  // Time in the state as a fraction of its length; the integer part counts the loops.
  float NormalizedTime = 0;
  float Speed = 1;
  bool Loop = false;

  [[nodiscard]] bool IsName(std::string_view name) const { return Name == name; }
};

class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;

  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
  virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
};

}  // namespace engine
