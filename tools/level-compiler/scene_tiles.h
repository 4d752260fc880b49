#pragma once
// The tiles of a level scene: one per grid point, named after its position.

#include "level-compiler/level_model.h"
#include "level-compiler/scene_palette.h"
#include "platform/json.h"

namespace padvinder::level_compiler {

class SceneTiles {
 public:
  // Thickness of a tile under its top face.
  static constexpr float Depth = 0.5f;

  // The "Tiles" node with every tile.
  [[nodiscard]] static engine::Json Build(const LevelModel& model, const ScenePalette& palette);
};

}  // namespace padvinder::level_compiler
