#pragma once
// `dump`: the points of a level file as JSON, one object per point in file order.

#include <memory>
#include <string>
#include <vector>

#include "grid/grid_point.h"

namespace padvinder::level_tool {

class LevelDump {
 public:
  [[nodiscard]] static std::string Json(const std::vector<std::unique_ptr<GridPoint>>& points);
  // "GridPoint", "GridWalkable", "GridTrigger" or "GridMovement".
  [[nodiscard]] static const char* ClassName(const GridPoint& point);
};

}  // namespace padvinder::level_tool
