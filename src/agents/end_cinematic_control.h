#pragma once
// The end cinematic of the last level, as agents start and read it. The end cinematic is this
// component; it comes after the agents, so they know it only as this.

#include "platform/component.h"
#include "platform/object.h"

namespace padvinder {

class EndCinematicControl : public engine::Component {
 public:
  // The end cinematic of the running level, if it has one.
  static inline engine::Ref<EndCinematicControl> INSTANCE;

  // The end cinematic is playing.
  bool PlayCine = false;

  // Starts the end cinematic (the avatar stepped on the end trigger).
  virtual void Init() = 0;
};

}  // namespace padvinder
