#pragma once
// A component that takes the events an animation controller's states fire at chosen times of the
// state ("events": [{"time": 0.25, "name": "PlayFootStep"}], animator_controller.h). The Animator
// hands each event, in the animation frame phase, to every enabled component of its own object
// that is a receiver, in component order (animator.h says when events fire).

#include <string_view>

namespace engine {

class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;

  // Whether this receiver knows the event; an event that no receiver of the object knows is
  // warned about once per animator.
  virtual bool OnAnimationEvent(std::string_view name) = 0;
};

}  // namespace engine
