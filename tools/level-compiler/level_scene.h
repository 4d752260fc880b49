#pragma once
// The level scene of a model: the level controller rig with the avatar and drone starts, the
// world's look (its light, fog and sky), the level's tiles, objects and scenery under the rig's
// "Level" node, and the in-level menu.
//
// Tiles: one box per grid point, its top face at the point's height, its collider on layer 8
// (what a tap hits). Pads carry a symbol in their own colour. Pickups, the trophy and
// checkpoints are trigger volumes on layer 3, which neither taps, light beams nor an enemy's
// line of sight meet.

#include "level-compiler/level_model.h"
#include "level-compiler/template_library.h"
#include "platform/json.h"

namespace padvinder::level_compiler {

class LevelScene {
 public:
  // Layers the scene uses.
  static constexpr int TileLayer = 8;
  static constexpr int VolumeLayer = 3;
  // The level root inside the controller rig, where the objects' "./" references start from.
  static constexpr const char* LevelPath = "Level";

  // Throws std::runtime_error when a template the level needs is missing.
  [[nodiscard]] static engine::Json Build(const LevelModel& model, TemplateLibrary& templates);
  // The level's number in its world's order, 1 to 18 over the three worlds; 0 for another name.
  [[nodiscard]] static int LevelNumber(const std::string& scene);
};

}  // namespace padvinder::level_compiler
