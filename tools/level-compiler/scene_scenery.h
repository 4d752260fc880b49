#pragma once
// The scenery round a level: a few small islands of rock with what belongs to the world on them
// (Orion's crystals and the academy's tower with planets in its sky, Kalambi's ruined pillars and
// plants, Tisti's ice and a far volcano), drawn only: no colliders, nothing on the grid.
//
// Every island stands more than the camera's reach (Clearance) beyond the level's outline, so no
// piece lies on a tile or between the camera, wherever it turns round the avatar, and the level.
// The places come from the scene's name, so the same level always gets the same scenery.

#include <vector>

#include "level-compiler/level_model.h"
#include "level-compiler/scene_palette.h"
#include "platform/json.h"

namespace padvinder::level_compiler {

class SceneScenery {
 public:
  // How far beyond the level's outline the nearest piece stands: the camera's spring distance
  // (6), and a margin.
  static constexpr float Clearance = 7.0f;
  // Islands round the level.
  static constexpr int Islands = 6;

  // The "Scenery" node.
  [[nodiscard]] static engine::Json Build(const LevelModel& model, const ScenePalette& palette);
};

}  // namespace padvinder::level_compiler
