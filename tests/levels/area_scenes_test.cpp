// The area scenes the level compiler writes: each level's maximum score by the score keeper's
// rule, and the scenes from the project's content (pads, maxima, the first-visit dialogue).

#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>

#include "level-compiler/area_command.h"
#include "level-compiler/max_scores.h"
#include "platform/json.h"
#include "progression/level_score.h"

namespace padvinder::level_compiler {
namespace {

using engine::Json;

Json Tagged(const char* tag) { return {{"name", tag}, {"tag", tag}}; }

// A scene with `pickups` pickups, inside the level node of an instance as the level scenes hold
// them, and a trophy when asked.
Json Scene(int pickups, bool trophy) {
  Json children = Json::array();
  for (int i = 0; i < pickups; ++i) children.push_back(Tagged("Pickup"));
  if (trophy) children.push_back(Tagged("Collectible"));
  return {
      {"objects", {{{"template", "Templates/LevelController"}, {"overrides", {{"Level", {{"children", children}}}}}}}}};
}

TEST(AreaScenesTest, ALevelsMaximumIsItsWorldsFinishPlusTrophyPlusPickups) {
  const LevelScore::ScorePoints points;
  for (const auto& [scene, pickups, trophy, expected] :
       {std::tuple{"01_Orion_01", 2, false, points.EndOrionLevelPoint + 2 * points.CollectiblePoint},
        {"02_Kalambi_03", 3, true, points.EndKalambiLevelPoint + points.TrophyPoint + 3 * points.CollectiblePoint},
        {"03_Tisti_06", 0, true, points.EndTistiLevelPoint + points.TrophyPoint},
        {"Demo", 1, false, points.CollectiblePoint}}) {
    EXPECT_EQ(MaxScores::Of(scene, Scene(pickups, trophy), PADVINDER_CONTENT_DIR), expected) << scene;
  }
}

TEST(AreaScenesTest, TheTemplatesASceneInstancesCountAndOwnPointValuesAreRefused) {
  // The level menu template carries the score keeper; its default points are the ones counted.
  const Json withMenu = {{"objects", {{{"template", "Templates/LevelMenu"}}, Tagged("Pickup")}}};
  EXPECT_EQ(MaxScores::Of("01_Orion_02", withMenu, PADVINDER_CONTENT_DIR),
            LevelScore::ScorePoints{}.EndOrionLevelPoint + LevelScore::ScorePoints{}.CollectiblePoint);
  const Json ownPoints = {
      {"objects", {{{"name", "Menu"}, {"components", {{{"type", "LevelScore"}, {"Points", {{"TrophyPoint", 9}}}}}}}}}};
  EXPECT_THROW((void)MaxScores::Of("01_Orion_02", ownPoints, PADVINDER_CONTENT_DIR), std::runtime_error);
  const Json missing = {{"objects", {{{"template", "Templates/NoSuchThing"}}}}};
  EXPECT_THROW((void)MaxScores::Of("01_Orion_02", missing, PADVINDER_CONTENT_DIR), std::runtime_error);
}

TEST(AreaScenesTest, TheAreaScenesCarryTheLevelsMaximaSixPadsAndTistisDialogue) {
  const auto files = AreaCommand::Files(PADVINDER_CONTENT_DIR);
  ASSERT_EQ(files.size(), 3u);
  for (const char* world : {"Orion", "Kalambi", "Tisti"}) {
    SCOPED_TRACE(world);
    const auto scene = engine::ParseJson(files.at(std::string("Scenes/08_AreaSelect_") + world + ".json"));
    ASSERT_TRUE(scene);
    const std::string text = scene->dump();
    Json manager;
    for (const Json& object : (*scene)["objects"]) {
      if (object.value("name", "") == "LevelSelection") manager = object["components"][0];
    }
    ASSERT_EQ(manager.value("type", ""), "LevelSelectionManager");
    EXPECT_EQ(manager["WorldSelected"], world);
    EXPECT_EQ(manager["Selections"].size(), 6u);
    ASSERT_EQ(manager["maxScores"].size(), 18u);
    for (const Json& maximum : manager["maxScores"])
      EXPECT_GE(maximum.get<int>(), LevelScore::ScorePoints{}.EndOrionLevelPoint);
    EXPECT_EQ(manager.contains("ManagerDialogue"), std::string(world) == "Tisti");
    EXPECT_EQ(text.find("TistiArea_01") != std::string::npos, std::string(world) == "Tisti");
  }
}

}  // namespace
}  // namespace padvinder::level_compiler
