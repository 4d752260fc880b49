/*
 * Assembles a level's scene as one JSON object. Build gathers tiles, level objects and scenery
 * into one array and moves it under the rig's "Level" node. The rig's other overrides carry the
 * controller, the world's look, the camera and the two starts. The menu, intro objects, dialogues
 * and end cinematic then follow as siblings of the rig, the last two only when the model has them.
 */
#include "level-compiler/level_scene.h"

#include <array>

#include "level-compiler/intro_run.h"
#include "level-compiler/scene_dialogues.h"
#include "level-compiler/scene_json.h"
#include "level-compiler/scene_objects.h"
#include "level-compiler/scene_palette.h"
#include "level-compiler/scene_scenery.h"
#include "level-compiler/scene_tiles.h"
#include "level-compiler/start_view.h"

namespace padvinder::level_compiler {
namespace {

using engine::Json;

// The rig's own look and sun, in the world's colours.
Json Look(const ScenePalette& palette) {
  // Only the colours change with the world; the fog distances stay at 18 and 48 for each palette.
  return {{"components",
           {{{"type", "SceneRenderSettings"},
             {"AmbientLight", SceneJson::Vec({palette.Ambient[0], palette.Ambient[1], palette.Ambient[2]})},
             {"Fog", true},
             {"FogColor", palette.Fog},
             {"FogMode", "Linear"},
             {"FogStartDistance", 18},
             {"FogEndDistance", 48}}}}};
}

Json Sun(const ScenePalette& palette) {
  return {{"components",
           {{{"type", "Light"},
             {"Type", "Directional"},
             {"LightColor", palette.Sun},
             {"Intensity", SceneJson::Number(palette.SunIntensity)}}}}};
}

// The end cinematic's stage stands past the level's far corner (+x, +z): the avatar walks two
// steps from the end pad towards it.
Json EndCinematic(const LevelModel& model) {
  // With several end pads the last one in model order wins. With none, the walk stays an empty
  // array and the cinematic is still returned.
  const ModelPoint* at = nullptr;
  for (const ModelPoint& p : model.Points) {
    if (p.Face == ModelPoint::Look::End) at = &p;
  }
  Json walk = Json::array();
  const ModelPoint* from = nullptr;
  // Each step goes to the neighbour with the largest x + z: from a point with neighbours (3,0,2)
  // and (4,0,2) the sums are 5 and 6, so it takes (4,0,2). On equal sums the earlier neighbour
  // stays.
  for (int step = 0; step < 2 && at != nullptr; ++step) {
    const ModelPoint* next = nullptr;
    for (const engine::Vector3& n : at->Neighbours) {
      const ModelPoint* p = model.PointAt(n);
      // Skipping the point just left keeps the second step from turning back onto the first.
      if (p == nullptr || p == from) continue;
      if (next == nullptr || n.x + n.z > next->Position.x + next->Position.z) next = p;
    }
    // At a dead end the list stays shorter than two; going on would dereference null.
    if (next == nullptr) break;
    walk.push_back(SceneJson::Vec(next->Position));
    from = at;
    at = next;
  }
  return {{"template", "Templates/EndCinematic"},
          {"components", {{{"type", "EndCinematique"}, {"WalkTargets", std::move(walk)}}}}};
}

}  // namespace

int LevelScene::LevelNumber(const std::string& scene) {
  static const std::array<const char*, 3> worlds = {"01_Orion_0", "02_Kalambi_0", "03_Tisti_0"};
  for (std::size_t w = 0; w < worlds.size(); ++w) {
    const std::string prefix = worlds[w];
    // The size test leaves room for exactly one digit after the prefix. "02_Kalambi_03" matches at
    // w = 1 and gives 1 * 6 + 3 = 9.
    if (scene.size() == prefix.size() + 1 && scene.starts_with(prefix) && scene.back() >= '1' && scene.back() <= '6') {
      return static_cast<int>(w) * 6 + (scene.back() - '0');
    }
  }
  return 0;
}

Json LevelScene::Build(const LevelModel& model, TemplateLibrary& templates) {
  const ScenePalette& palette = ScenePalette::For(model.World);
  Json level = Json::array();
  level.push_back(SceneTiles::Build(model, palette));
  // LevelPath must name the same node as the "Level" override below, because "./" references are
  // resolved from there.
  for (Json& object : SceneObjects(model, templates, palette, LevelPath).Build()) level.push_back(std::move(object));
  level.push_back(SceneScenery::Build(model, palette));

  // Every level has its intro camera run.
  const IntroRun intro(model);
  Json controller = {{"type", "GameController"},
                     {"CinematiqueException", false},
                     {"HelpObject", "Help/" + model.Scene},
                     {"LevelMusic", {"Sounds/Music/" + model.Music}}};
  Json dialogues = SceneDialogues::Build(model, templates);
  // Merged before the rig copies the controller; a later update would not reach the scene.
  controller.update(SceneDialogues::ControllerFields(model));
  Json rig = {{"template", "Templates/LevelController"},
              {"overrides",
               {{".", {{"components", Json::array({controller})}}},
                {"Look", Look(palette)},
                {"Sun", Sun(palette)},
                {"Main Camera",
                 {{"components",
                   {{{"type", "Camera"}, {"BackgroundColor", palette.Background}},
                    {{"type", "TimelinePlayer"}, {"enabled", false}},
                    {{"type", "CameraBrain"}, {"enabled", false}}}}}},
                {"PlayerStart",
                 {{"position", SceneJson::Vec(model.PlayerStart)},
                  {"rotation", SceneJson::Vec({0, SceneJson::Yaw(StartView::Facing(model)), 0})}}},
                {"DroneStart", {{"position", SceneJson::Vec(model.DroneStart)}}},
                {"Level", {{"children", std::move(level)}}}}}};
  Json objects = {std::move(rig), {{"template", "Templates/LevelMenu"}}};
  for (Json& object : intro.SceneObjects()) objects.push_back(std::move(object));
  // Null means the model has no dialogues; pushing it would leave a null entry among the objects.
  if (!dialogues.is_null()) objects.push_back(std::move(dialogues));
  if (model.EndingCinematicLine != 0) objects.push_back(EndCinematic(model));
  return {{"objects", std::move(objects)}};
}

}  // namespace padvinder::level_compiler
