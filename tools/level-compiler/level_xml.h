#pragma once
// The level file of a model, as the game's reader takes it: every point in the long form
// (class, type, enabled flag and identifier mask on the info element), one point a line, no
// declaration or comments (the reader counts every node).

#include <string>

#include "level-compiler/level_model.h"

namespace padvinder::level_compiler {

class LevelXml {
 public:
  [[nodiscard]] static std::string Write(const LevelModel& model);
  // Shortest text that reads back to the same float.
  [[nodiscard]] static std::string Number(float value);
};

}  // namespace padvinder::level_compiler
