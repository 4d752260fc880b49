#pragma once
// The help asset of a level (content/Help/<scene>.json): its steps in solution order, read by
// the game controller's help (the drone shows the way to the first step not yet done).

#include "level-compiler/level_model.h"
#include "platform/json.h"

namespace padvinder::level_compiler {

class HelpFile {
 public:
  [[nodiscard]] static engine::Json Build(const LevelModel& model);
};

}  // namespace padvinder::level_compiler
