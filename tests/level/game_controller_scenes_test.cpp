// Scene changes out of a level, the checkpoint restart, and the stand-in level lists.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/enemy_ai.h"
#include "game_controller_fixture.h"
#include "grid/level_manager.h"
#include "level/menu_controller.h"
#include "platform/transform.h"
#include "platform/ui/button.h"
#include "platform/world.h"
#include "progression/level_score.h"
#include "support/case_name.h"

namespace padvinder::level_test {
namespace {

using Mode = GameController::LoadingLevel;

// Checks the ways out of a level and what remains when one fails. A table of scene changes pairs a
// starting scene and a mode with the scene expected afterwards; the checkpoint tests restart play
// inside the same scene; the failed loads must hand the level back in a playable state. In each
// case the test asks the controller for the change, steps past its delay, and then looks at the
// active scene, the controller and the log.
struct SceneChange {
  std::string Name;
  std::string From;
  Mode How;
  std::string To;
  // The value expected in GameController::FinishWorld after the change: true in the rows that go
  // forward from 01_Orion_06 and 03_Tisti_06.
  bool FinishWorld = false;
};

class SceneChangeTest : public GameControllerFixture, public testing::WithParamInterface<SceneChange> {};

TEST_P(SceneChangeTest, LoadsTheSceneTheModeAndLevelAskFor) {
  const SceneChange& c = GetParam();
  LevelSetup setup;
  setup.Scene = c.From;
  GameController& controller = LoadLevel(setup);
  // Becomes empty when the controller is destroyed. A restart ends in a scene of the same name, so
  // this is what tells a reloaded level from one that was never left.
  const engine::Ref<GameController> leaving(&controller);
  // The open menu slows the game down; leaving must not wait for it.
  World().Time().SetTimeScale(0.0001f);
  switch (c.How) {
    case Mode::NextLevel:
      controller.LoadNextLevel();
      break;
    case Mode::LevelSelection:
      controller.LoadLevelSelection();
      break;
    case Mode::Restart:
      controller.RestartLevel();
      break;
    default:
      controller.BackToMenu();
      break;
  }
  StepSeconds(1.4);
  // After 1.4 s the delayed modes are still in the old scene, while going back to the menu has
  // already happened.
  EXPECT_EQ(World().ActiveSceneName(), c.How == Mode::BackToMenu ? "MainMenu" : c.From);
  // The change is due by 1.6 s in total; a restart gets until 2.6 s.
  StepSeconds(c.How == Mode::Restart ? 1.2 : 0.2);
  EXPECT_EQ(World().ActiveSceneName(), c.To);
  // The slowed time scale must not carry over into the next scene.
  EXPECT_EQ(World().Time().TimeScale(), 1);
  EXPECT_EQ(GameController::FinishWorld, c.FinishWorld);
  if (c.How == Mode::Restart) {
    EXPECT_FALSE(leaving);
    EXPECT_TRUE(GameController::INSTANCE);
  }
}

// Level selection opens the area of the level's own world, except from a sixth level, which opens
// the next world's: 01_Orion_06 leads to Kalambi. 03_Tisti_06 has no world after it and goes to
// the menu. Demo belongs to none of the three worlds, so selection leaves it in place, while going
// forward from it ends in the menu.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneChangeTest,
    testing::Values(
        SceneChange{"FifthOrionForward", "01_Orion_05", Mode::NextLevel, "01_Orion_06"},
        SceneChange{"SixthOrionForwardFinishesTheWorld", "01_Orion_06", Mode::NextLevel, "MainMenu", true},
        SceneChange{"SixthTistiForwardFinishesTheWorld", "03_Tisti_06", Mode::NextLevel, "MainMenu", true},
        SceneChange{"LastSceneOfTheBuildForward", "Demo", Mode::NextLevel, "MainMenu"},
        SceneChange{"SecondOrionToOrionsLevels", "01_Orion_02", Mode::LevelSelection, "08_AreaSelect_Orion"},
        SceneChange{"SixthOrionToKalambisLevels", "01_Orion_06", Mode::LevelSelection, "08_AreaSelect_Kalambi"},
        SceneChange{"ThirdKalambiToKalambisLevels", "02_Kalambi_03", Mode::LevelSelection, "08_AreaSelect_Kalambi"},
        SceneChange{"SixthKalambiToTistisLevels", "02_Kalambi_06", Mode::LevelSelection, "08_AreaSelect_Tisti"},
        SceneChange{"FirstTistiToTistisLevels", "03_Tisti_01", Mode::LevelSelection, "08_AreaSelect_Tisti"},
        SceneChange{"SixthTistiToTheMenu", "03_Tisti_06", Mode::LevelSelection, "MainMenu"},
        SceneChange{"OtherSceneSelectsNothing", "Demo", Mode::LevelSelection, "Demo"},
        SceneChange{"RestartReloadsTheLevel", "01_Orion_04", Mode::Restart, "01_Orion_04"},
        SceneChange{"BackToTheMenuAtOnce", "02_Kalambi_02", Mode::BackToMenu, "MainMenu"}),
    testing_support::CaseName());

TEST_F(GameControllerFixture, LeavingTheLastSceneForwardSaysSo) {
  LevelSetup setup;
  setup.Scene = "Demo";
  LoadLevel(setup).LoadNextLevel();
  StepSeconds(1.6);
  // Demo has index 22 and is the last scene, so 23 is logged as the target although the menu is
  // loaded instead.
  EXPECT_TRUE(Log.Contains("Leaving scene : 22 to scene : 23"));
  EXPECT_TRUE(Log.Contains("This was the last level, returning to menu"));
}

TEST_F(GameControllerFixture, TheCheckpointRestartPutsTheLevelBackWithoutLeavingIt) {
  Json menu{{"name", "Menu"}, {"components", Json::array({{{"type", "LevelScore"}}, {{"type", "MenuController"}}})}};
  Json enemy{
      {"name", "Enemy"}, {"position", Json::array({4, 0, 0})}, {"components", Json::array({{{"type", "EnemyAI"}}})}};
  LevelSetup setup;
  setup.Objects = Json::array({menu, enemy});
  GameController& controller = LoadLevel(setup);
  PlayLevel();
  auto* score = World().Find("Menu")->GetComponent<LevelScore>();
  // A score, a moved avatar and a moved enemy give the restart something to undo.
  score->PickupCollected = 3;
  controller.SaveCheckpoint({0, 0, 0});
  // This is also the level's default PlayerStart, so ending at the origin proves that the saved
  // checkpoint was used and not the start position.
  controller.Player->GetTransform().SetLocalPosition({1, 0, 0});
  engine::Transform& guard = World().Find("Enemy")->GetTransform();
  guard.SetLocalPosition({2, 0, 0});  // chasing the avatar
  controller.RestartLevelCheckpoint();
  StepSeconds(1.5);
  EXPECT_EQ(controller.Player->GetTransform().LocalPosition(), (Vector3{1, 0, 0}));
  // The reset falls between 1.5 and 1.7 s after the request.
  StepSeconds(0.2);
  EXPECT_EQ(controller.Player->GetTransform().LocalPosition(), (Vector3{0, 0, 0}));
  // The enemy returns to the position its scene object gave it.
  EXPECT_EQ(guard.LocalPosition(), (Vector3{4, 0, 0}));
  EXPECT_EQ(score->PickupCollected, 0);
  EXPECT_EQ(World().ActiveSceneName(), "01_Orion_02");
  // The same controller object is still registered: the level was reset in place, not loaded
  // again.
  EXPECT_EQ(GameController::INSTANCE.Get(), &controller);
  EXPECT_TRUE(controller.Playing);
}

TEST_F(GameControllerFixture, AfterACheckpointRestartTheHelpStillFollowsTheLevel) {
  GameController& controller = LoadLevelWithHelp(180);
  PlayLevel();
  controller.RestartLevelCheckpoint();
  StepSeconds(2.5);
  // Lets the timer build up again after the restart, so that the 0 expected at the end means a
  // reset and not a timer that stood still.
  StepSeconds(1);
  ASSERT_GT(controller.TimeWithoutSolution(), 0.5f);
  // The first step's actionable switches on.
  LevelManager::OnActionableActivated.Raise(ActionableIds::ID::ID_3);
  // The step arrives through the event and not by a direct call, so this fails if the controller
  // no longer listens after a checkpoint restart.
  EXPECT_TRUE(controller.CheckHelp(ActionableIds::ID::ID_3));
  EXPECT_EQ(controller.TimeWithoutSolution(), 0);
}

// The in-level menu with its start and unloading panels, as a scene object.
Json MenuWithLoadingPanels() {
  // The panel paths start with the root's name, so "Menu", "Start" and "Unloading" must change
  // together with them.
  return {
      {"name", "Menu"},
      {"components", Json::array({{{"type", "LevelScore"}},
                                  {{"type", "MenuController"},
                                   {"LoadingPanelStart", "Menu/Start"},
                                   {"LoadingPanelUnloading", "Menu/Unloading"}}})},
      {"children", Json::array({{{"name", "Start"}, {"components", Json::array({{{"type", "CanvasGroup"}}})}},
                                {{"name", "Unloading"}, {"components", Json::array({{{"type", "CanvasGroup"}}})}}})}};
}

// A scene change the world cannot make leaves the level playing, with its controller.
struct FailedLoadCase {
  std::string Name;
  bool InBuildList;  // false: the level is outside the build list, so it cannot be restarted
  bool Restart;      // else the pause menu's "next level", whose scene does not build
  // Part of a log line that must appear, so that the test fails if the load went wrong for some
  // other reason.
  std::string Says;
};

class FailedLoadTest : public GameControllerFixture, public testing::WithParamInterface<FailedLoadCase> {};

TEST_P(FailedLoadTest, LeavesTheLevelPlaying) {
  const FailedLoadCase& c = GetParam();
  LevelSetup setup;
  setup.InBuildList = c.InBuildList;
  setup.Objects.push_back(MenuWithLoadingPanels());
  // The level after the default 01_Orion_02, with a component type the world cannot build. It has
  // to be written before the controller asks for it.
  Content().Write("Scenes/01_Orion_03.json", R"({"objects": [{"name": "Broken", "components": [{"type": "Nope"}]}]})");
  const engine::Ref<GameController> controller(&LoadLevel(setup));
  // Recorded instead of assumed, since a level built outside the build list does not go by its
  // setup name.
  const std::string scene = World().ActiveSceneName();
  controller->SetCinematiqueFinished(true);
  controller->SetStartDialogueFinished(true);
  StepSeconds(3.5);
  ASSERT_TRUE(controller->Playing);
  // Pause and the unloading screen are the state a player leaves from. Both must be undone after
  // the failure, which is what the last checks look for.
  controller->PauseGame();
  MenuController::INSTANCE->StartUnloadingScreen();
  if (c.Restart) {
    controller->RestartLevel();
  } else {
    controller->LoadNextLevel();
  }
  StepSeconds(4);
  EXPECT_THAT(Log.Texts(), testing::Contains(testing::HasSubstr(c.Says)));
  ASSERT_TRUE(controller) << "the level lost its controller";
  EXPECT_EQ(GameController::INSTANCE.Get(), controller.Get());
  EXPECT_EQ(World().ActiveSceneName(), scene);
  const engine::Transform* unloading = World().Find("Menu")->GetTransform().Find("Unloading");
  ASSERT_NE(unloading, nullptr);
  EXPECT_FALSE(unloading->Owner().ActiveSelf()) << "the unloading screen hides the level";
  EXPECT_TRUE(controller->Playing);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedLoadTest,
    testing::Values(FailedLoadCase{"RestartOutsideTheBuildList", false, true,
                                   "[Main] Cannot restart the level: its scene '' is not in the build list"},
                    FailedLoadCase{"NextLevelThatDoesNotBuild", true, false,
                                   "Scene '01_Orion_03' could not be loaded"}),
    testing_support::CaseName());

}  // namespace
}  // namespace padvinder::level_test
