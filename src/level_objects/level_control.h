#pragma once
// What level objects need of the controller of the running level: whether the player may act,
// ending the level, and the announcement that the level is over. The game controller is this
// component; level objects come first, so they know it only as this.

#include "platform/component.h"
#include "platform/event.h"
#include "platform/object.h"

namespace padvinder {

class LevelControl : public engine::Component {
 public:
  // The controller of the running level, if there is one.
  static inline engine::Ref<LevelControl> INSTANCE;
  // Raised when the level ends or is left.
  static inline engine::Event<bool> OnLeaveLevel;

  // The player may act; cleared while something (a platform ride, a dialogue) holds the game.
  bool Playing = false;

  // Ends the level: play stops and the victory screen follows.
  virtual void EndLevel() = 0;
};

}  // namespace padvinder
