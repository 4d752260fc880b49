/*
 * Finds a point by position or an object by name with a linear search; the first match wins, none
 * gives nullptr. The pointer leads into the model's vector and holds only until that vector
 * changes.
 */
#include "level-compiler/level_model.h"

#include <algorithm>

namespace padvinder::level_compiler {

const ModelPoint* LevelModel::PointAt(engine::Vector3 position) const {
  const auto found = std::find_if(Points.begin(), Points.end(), [position](const ModelPoint& p) {
    return engine::Vector3KeyEqual{}(p.Position, position);
  });
  return found != Points.end() ? &*found : nullptr;
}

const LevelObject* LevelModel::ObjectNamed(const std::string& name) const {
  const auto found =
      std::find_if(Objects.begin(), Objects.end(), [&name](const LevelObject& o) { return o.Name == name; });
  return found != Objects.end() ? &*found : nullptr;
}

}  // namespace padvinder::level_compiler
