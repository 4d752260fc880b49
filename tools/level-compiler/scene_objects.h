#pragma once
// The level objects of a level scene, written out from the game's templates: doors, levers,
// platform pairs, bridges, the trophy, enemies, light casters, prisms, receivers and blocks; and
// the objects that have no template: pickups, checkpoints and the start-dialogue marker.

#include <string>

#include "level-compiler/level_model.h"
#include "level-compiler/scene_palette.h"
#include "level-compiler/template_library.h"
#include "platform/json.h"

namespace padvinder::level_compiler {

class SceneObjects {
 public:
  // `levelPath`: the level root's path from where the scene's "./" references start.
  SceneObjects(const LevelModel& model, TemplateLibrary& templates, const ScenePalette& palette, std::string levelPath);

  // One scene object per level object, in the model's order.
  [[nodiscard]] engine::Json Build();

 private:
  [[nodiscard]] engine::Json Object(const LevelObject& object);
  // The object as drawn for whole-unit tiles.
  [[nodiscard]] engine::Json Unscaled(const LevelObject& object);
  [[nodiscard]] engine::Json Pair(const LevelObject& object, bool stops, engine::Json movingPart);
  [[nodiscard]] engine::Json Bridge(const LevelObject& object);
  [[nodiscard]] engine::Json Light(const LevelObject& object);
  [[nodiscard]] engine::Json Block(const LevelObject& object);
  // Where an object sits, for the "./" references of its template.
  [[nodiscard]] std::string At(const LevelObject& object) const;

  const LevelModel& _model;
  TemplateLibrary& _templates;
  const ScenePalette& _palette;
  std::string _levelPath;
};

}  // namespace padvinder::level_compiler
