#pragma once
// `path`: what the navigator answers on a level, with the log lines its search wrote.

#include <memory>
#include <string>
#include <vector>

#include "grid/grid_point.h"
#include "platform/math.h"

namespace padvinder::level_tool {

class LevelPath {
 public:
  // {"path": [[x, y, z], ...], "log": [...]}, the path in walking order.
  [[nodiscard]] static std::string Json(std::vector<std::unique_ptr<GridPoint>> points, engine::Vector3 from,
                                        engine::Vector3 to);
};

}  // namespace padvinder::level_tool
