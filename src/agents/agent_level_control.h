#pragma once
// What agents need of the controller of the running level beyond what level objects need: the
// level's name, the help steps, checkpoints and camera-focus zones. The game controller is this
// component; agents come before it, so they know it only as this.

#include <string>

#include "grid/actionable_ids.h"
#include "level_objects/level_control.h"
#include "platform/math.h"

namespace engine {
class Collider;
}

namespace padvinder {

class AgentLevelControl : public LevelControl {
 public:
  // The controller of the running level, or nullptr when there is none (or it is not one of these).
  [[nodiscard]] static AgentLevelControl* Current() {
    return dynamic_cast<AgentLevelControl*>(LevelControl::INSTANCE.Get());
  }

  // The running level's scene name.
  [[nodiscard]] virtual const std::string& CurrentLevel() const = 0;
  // Something registered under `id` was switched to `state`; the help steps follow.
  virtual void RefreshHelpSteps(ActionableIds::ID id, bool state) = 0;
  // Whether the help step tied to `id` is complete.
  [[nodiscard]] virtual bool CheckHelp(ActionableIds::ID id) const = 0;
  // The avatar reached a checkpoint at this level position.
  virtual void SaveCheckpoint(engine::Vector3 checkpointPos) = 0;
  // The avatar entered a camera-focus zone placed at `position`, turned by `rotation` (degrees).
  virtual void SetCameraFocus(engine::Vector3 position, engine::Vector3 rotation, engine::Collider& collider) = 0;
};

}  // namespace padvinder
