#pragma once
// What the enemies announce to the avatar. The enemies raise it; they come after the agents, so
// the event lives here.

#include "platform/event.h"
#include "platform/math.h"

namespace padvinder {

struct EnemyEvents {
  // An enemy caught the avatar; the enemy's level position, for the avatar to look at.
  static inline engine::Event<engine::Vector3> OnEnemyCatchPlayer;
};

}  // namespace padvinder
