#pragma once
// What the enemies and the drone need of the controller of the running level beyond what agents
// need: the avatar, the help check, and the announcements the drone listens to. The game
// controller is this component; the characters come before it, so they know it only as this.

#include "agents/agent_level_control.h"
#include "platform/event.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/object.h"

namespace padvinder {

class CharacterLevelControl : public AgentLevelControl {
 public:
  // The controller of the running level, or nullptr when there is none (or it is not one of these).
  [[nodiscard]] static CharacterLevelControl* Current() {
    return dynamic_cast<CharacterLevelControl*>(LevelControl::INSTANCE.Get());
  }

  // A player action was judged: right (true) or wrong.
  static inline engine::Event<bool> OnPlayerDoAction;
  // The drone is to show the way to this level position.
  static inline engine::Event<engine::Vector3> OnShowSolution;

  // The avatar's object.
  engine::Ref<engine::GameObject> Player;

  // Walks the help steps and, at the first incomplete one, may send the drone to show the way.
  virtual void CheckPlayerProgress() = 0;
};

}  // namespace padvinder
