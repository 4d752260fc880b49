#pragma once
// What a compiled level must hold beyond a level file that reads: its solution, played on the
// grid (solution_walker.h), reaches every tap target in turn and the end; it passes every pickup
// and the trophy; its help steps are all complete when it ends, which they only are when they
// come in the order the solution switches them; it keeps out of every enemy's sight; and it lets
// each walk end before the next tap.

#include <string>
#include <vector>

#include "level-compiler/level_model.h"

namespace padvinder::level_compiler {

class LevelValidator {
 public:
  // One line per finding; empty for a sound level. `xml` is the level's generated file.
  [[nodiscard]] static std::vector<std::string> Findings(const LevelModel& model, const std::string& xml);
};

}  // namespace padvinder::level_compiler
