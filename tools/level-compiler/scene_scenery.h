#pragma once
// The scenery round a level: a few small islands of rock with what belongs to the world on them
// (Orion's crystals and the academy's tower with planets in its sky, Kalambi's ruined pillars and
// plants, Tisti's ice and a far volcano), drawn only: no colliders, nothing on the grid.
//
// Every island stands more than the camera's reach (Clearance) beyond the level's outline, so no
// piece lies on a tile or between the camera, wherever it turns round the avatar, and the level.
// In the start view (start_view.h), on a screen of every aspect a player may have, an island is
// behind the camera, beside the screen, or on it out of the HUD's corners and clear of the level (no
// island stands behind a tile, a guard or the goal). The places come from the scene's name, so
// the same level always gets the same scenery.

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
  // The HUD's corners (Templates/LevelMenu, a canvas of 1280 x 720 units matched half-way between
  // width and height): the level's plate at the top left, the score's plate and the pause button
  // at the top right, in canvas units from those edges.
  static constexpr float HudLeft = 460;
  static constexpr float HudRight = 490;
  static constexpr float HudDepth = 140;

  // A HUD corner as a part of a screen of `aspect` (width / height): how far it reaches in from its
  // side and down from the top.
  [[nodiscard]] static float HudWidth(float side, float aspect);
  [[nodiscard]] static float HudHeight(float aspect);
  // The screen's part (of its width and height) an island keeps from the level's rectangle.
  static constexpr float PlayMargin = 0.02f;

  // The "Scenery" node.
  [[nodiscard]] static engine::Json Build(const LevelModel& model, const ScenePalette& palette);
};

}  // namespace padvinder::level_compiler
