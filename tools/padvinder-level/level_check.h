#pragma once
// `check`: what is wrong with a level that reads: points of the wrong class for their type,
// neighbours and pad links that name no point, points sharing a position, jumps too short to
// have a duration.

#include <memory>
#include <string>
#include <vector>

#include "grid/grid_point.h"

namespace padvinder::level_tool {

class LevelCheck {
 public:
  // One line per finding, in point order; empty for a clean level.
  [[nodiscard]] static std::vector<std::string> Findings(const std::vector<std::unique_ptr<GridPoint>>& points);
};

}  // namespace padvinder::level_tool
