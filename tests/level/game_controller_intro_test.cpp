// The intro gate, play and pause, the help timer, the drone's spawn and the end of the level.

#include <gtest/gtest.h>

#include <string>

#include "game_controller_fixture.h"
#include "level/game_controller.h"
#include "platform/transform.h"
#include "platform/world.h"

namespace padvinder::level_test {
namespace {

using IntroGateTest = GameControllerFixture;

// Drives a game controller through the life of one level: the gate that holds play back, play and
// pause, the help timer, the drone and the end. The gate takes two flags, cinematic finished and
// start dialogue finished, and play follows a short wait after the second one arrives. Tests load
// a scratch level, call the controller's methods, step time, and read the result from its state
// and from the log. PlayLevel passes the gate for tests that begin in play. Tests that load levels
// in a loop call Rebuild at the end of a round, so the next level starts in a new world.
TEST_F(IntroGateTest, PlayBeginsOnceBothAreFinishedInEitherOrder) {
  for (const bool cinematicFirst : {true, false}) {
    SCOPED_TRACE(cinematicFirst ? "cinematic first" : "dialogue first");
    GameController& controller = LoadLevel();
    Log.Clear();
    if (cinematicFirst) {
      controller.SetCinematiqueFinished(true);
    } else {
      controller.SetStartDialogueFinished(true);
    }
    // One flag alone must not start the game, whichever of the two it is.
    EXPECT_EQ(Log.Count("Starting Game"), 0);
    if (cinematicFirst) {
      controller.SetStartDialogueFinished(true);
    } else {
      controller.SetCinematiqueFinished(true);
    }
    EXPECT_EQ(Log.Count("All done"), 1);
    EXPECT_EQ(Log.Count("Starting Game"), 1);
    // Passing the gate starts a wait, not play itself: Playing is still false in the same call and
    // turns true within 0.15 s.
    EXPECT_FALSE(controller.Playing);
    StepSeconds(0.15);
    EXPECT_TRUE(controller.Playing);
    Rebuild();
  }
}

TEST_F(IntroGateTest, TheCinematicSetTwiceCountsOnce) {
  GameController& controller = LoadLevel();
  controller.SetCinematiqueFinished(true);
  // The repeated call must return before it logs, so "Cinematic done" stays at one line.
  controller.SetCinematiqueFinished(true);
  EXPECT_EQ(Log.Count("Cinematic done"), 1);
}

TEST_F(IntroGateTest, ALaterDialogueHandsBackThroughTheResumePath) {
  GameController& controller = LoadLevel();
  controller.SetCinematiqueFinished(true);
  controller.SetStartDialogueFinished(true);
  StepSeconds(0.2);
  controller.PauseGame();
  EXPECT_FALSE(controller.Playing);
  Log.Clear();
  // Both flags are already set here, so this call must resume rather than start. The whole log is
  // compared, which means an added "Starting Game" or a changed order fails too.
  controller.SetStartDialogueFinished(true);
  EXPECT_EQ(Log.Texts(), (std::vector<std::string>{"Resuming Game", "Everything is done"}));
  // Resuming goes through the same kind of short wait as starting, so play is back only after the
  // step below.
  EXPECT_FALSE(controller.Playing);
  StepSeconds(0.15);
  EXPECT_TRUE(controller.Playing);
}

TEST_F(IntroGateTest, ResumeBeforeTheGateIsPassedKeepsPlayStopped) {
  GameController& controller = LoadLevel();
  controller.SetCinematiqueFinished(true);
  controller.ResumeGame();
  // The step is longer than the resume wait but well short of the 3.5 s (0.5 loading plus 3 intro)
  // after which a level without a start dialogue opens the gate by itself.
  StepSeconds(0.5);
  EXPECT_FALSE(controller.Playing);
  EXPECT_EQ(Log.Count("Everything is done"), 0);
}

TEST_F(IntroGateTest, ASecondStartWhileWaitingStartsNoSecondWait) {
  GameController& controller = LoadLevel();
  controller.SetCinematiqueFinished(true);
  controller.SetStartDialogueFinished(true);
  // The dialogue call above has already begun the wait. Start and resume must both notice it, or
  // "Done waiting, resuming" would be logged more than once within the 0.5 s.
  controller.StartGame();
  controller.ResumeGame();
  StepSeconds(0.5);
  EXPECT_EQ(Log.Count("Done waiting, resuming"), 1);
}

TEST_F(IntroGateTest, TheDroneLevelShowsItsStartAndWaitsLonger) {
  LevelSetup setup;
  setup.Scene = "01_Orion_03";
  setup.DroneStart = {2, 0, 0};
  GameController& controller = LoadLevel(setup);
  // Switched off by hand first, so that finding it active after the gate proves the start switched
  // it on.
  controller.DroneStartPos->Owner().SetActive(false);
  controller.SetCinematiqueFinished(true);
  controller.SetStartDialogueFinished(true);
  EXPECT_TRUE(controller.DroneStartPos->Owner().ActiveSelf());
  // The wait here lies between 2.9 and 3.1 s, against less than 0.15 s in a level without a drone
  // start.
  StepSeconds(2.9);
  EXPECT_FALSE(controller.Playing);
  StepSeconds(0.2);
  EXPECT_TRUE(controller.Playing);
}

TEST_F(IntroGateTest, WithoutAStartDialogueTheLevelPlaysThreeSecondsAfterLoading) {
  GameController& controller = LoadLevel();
  StepSeconds(LoadingTime + 0.05);
  EXPECT_TRUE(controller.LevelLoaded);
  EXPECT_TRUE(Log.Contains("[Main] Level Loaded !"));
  // The time so far is 0.55 + 2.8 = 3.35 s, just short of the 3.5 s of loading and intro; the next
  // 0.3 s makes it 3.65 s.
  StepSeconds(IntroTime - 0.2);
  EXPECT_FALSE(Log.Contains("No tuto, playing now"));
  StepSeconds(0.3);
  EXPECT_TRUE(Log.Contains("No tuto, playing now"));
  EXPECT_TRUE(controller.StartDialogueFinished());
}

TEST_F(IntroGateTest, AStartDialogueMakesTheIntroWaitForThePlayer) {
  LevelSetup setup;
  setup.StartDialogue = true;
  GameController& controller = LoadLevel(setup);
  // At 3.6 s a level without a start dialogue would already be playing, so a dialogue flag that is
  // still false shows that this one waits.
  StepSeconds(LoadingTime + IntroTime + 0.1);
  EXPECT_TRUE(Log.Contains("Cinematic, waiting for player input"));
  EXPECT_FALSE(Log.Contains("No tuto, playing now"));
  EXPECT_FALSE(controller.StartDialogueFinished());
}

TEST_F(IntroGateTest, TheFirstLevelsCinematicIsClosedByItsTutorialNotByTheSkipButton) {
  for (const char* scene : {"01_Orion_01", "01_Orion_02"}) {
    SCOPED_TRACE(scene);
    LevelSetup setup;
    setup.Scene = scene;
    GameController& controller = LoadLevel(setup);
    controller.InteruptCinematic();
    // InteruptCinematic leaves the flag false in 01_Orion_01 and sets it in 01_Orion_02.
    EXPECT_EQ(controller.CinematiqueFinished(), std::string(scene) != "01_Orion_01");
    Rebuild();
  }
}

TEST_F(IntroGateTest, TheDroneComesOnlyWhereTheLevelPlacesItAndOnlyOnce) {
  // A zero DroneStart means the level places no drone; any other position asks for one.
  for (const Vector3 start : {Vector3{}, Vector3{2, 0, 0}}) {
    LevelSetup setup;
    setup.DroneStart = start;
    GameController& controller = LoadLevel(setup);
    PlayLevel();
    // An extra call once play has begun: it must neither bring a drone to a level without a start
    // nor add a second one.
    controller.InstanciateDrone();
    int count = 0;
    // The clones are counted among the children because controller.Drone refers to one object and
    // would not reveal a duplicate.
    for (const auto& child : controller.GetGameObject().Children())
      count += child->Name() == "TestDrone(Clone)" ? 1 : 0;
    if (start == Vector3{}) {
      EXPECT_FALSE(controller.Drone);
      EXPECT_EQ(count, 0);
    } else {
      ASSERT_TRUE(controller.Drone);
      EXPECT_EQ(count, 1);
      EXPECT_TRUE(Log.Contains("[DRONE] Drone spawn: (2.0, 0.0, 0.0)"));
      EXPECT_EQ(controller.Drone->GetTransform().Position(), controller.DroneStartPos->Position());
      EXPECT_EQ(controller.Drone->GetTransform().Rotation(), engine::Quaternion::Euler(0, 180, 0));
      EXPECT_EQ(controller.Drone->GetTransform().Parent(), &controller.GetTransform());
    }
    Rebuild();
  }
}

using HelpTimerTest = GameControllerFixture;

TEST_F(HelpTimerTest, WithoutAHelpAssetTheTimerStaysOff) {
  GameController& controller = LoadLevel();
  EXPECT_TRUE(Log.Contains("[HELP] Help file doesn't exist"));
  PlayLevel();
  StepSeconds(1);
  EXPECT_EQ(controller.TimeWithoutSolution(), 0);
}

TEST_F(HelpTimerTest, AMissingOrJunkHelpFileLeavesALevelThatPlaysWithoutHelp) {
  for (const char* help : {"", "{\"Steps\": [{\"Step\": \"one\"}]}", "not json"}) {
    // An entry without text writes nothing, which leaves HelpObject naming a file that is not
    // there. The others fail later: one is well-formed JSON whose Step is a word, the other does
    // not parse.
    if (*help != '\0') Content().Write("Help/Test.json", help);
    LevelSetup setup;
    setup.Controller = {{"HelpObject", "Help/Test"}};
    GameController& controller = LoadLevel(setup);
    EXPECT_TRUE(Log.Contains("[HELP] Help file doesn't exist")) << help;
    PlayLevel();
    EXPECT_TRUE(controller.Playing) << help;
    Rebuild();
  }
}

TEST_F(HelpTimerTest, TheTimerRunsOnlyWhilePlaying) {
  GameController& controller = LoadLevelWithHelp(180);
  EXPECT_TRUE(Log.Contains("[HELP] Help file exist     steps :2"));
  StepSeconds(1);
  EXPECT_EQ(controller.TimeWithoutSolution(), 0);
  PlayLevel();
  // The timer may already have run while PlayLevel stepped, so the second of play is measured as a
  // difference.
  const float before = controller.TimeWithoutSolution();
  StepSeconds(1);
  EXPECT_NEAR(controller.TimeWithoutSolution() - before, 1, 0.05);
  controller.PauseGame();
  const float paused = controller.TimeWithoutSolution();
  StepSeconds(1);
  EXPECT_EQ(controller.TimeWithoutSolution(), paused);
}

TEST_F(HelpTimerTest, AfterTheSolutionTimeTheProgressIsCheckedAndTheTimerRestarts) {
  GameController& controller = LoadLevelWithHelp(1);
  PlayLevel();
  Log.Clear();
  StepSeconds(0.7);
  EXPECT_FALSE(Log.Contains("Step 1 NOT complete"));
  // 0.7 + 0.5 = 1.2 s passes the solution time of 1 s once. A timer that did not restart would
  // read at least 1.2 here, not less than 0.5.
  StepSeconds(0.5);
  EXPECT_EQ(Log.Count("Step 1 NOT complete"), 1);
  EXPECT_LT(controller.TimeWithoutSolution(), 0.5f);
}

TEST_F(HelpTimerTest, ACompletedStepRestartsTheTimer) {
  GameController& controller = LoadLevelWithHelp(180);
  PlayLevel();
  StepSeconds(1);
  controller.RefreshHelpSteps(ActionableIds::ID::ID_4, true);  // out of order: no progress
  EXPECT_GT(controller.TimeWithoutSolution(), 0.5f);
  // ID_3 is the first of the two steps, so it counts where ID_4 did not, and completing it sets
  // the timer back to exactly 0.
  controller.RefreshHelpSteps(ActionableIds::ID::ID_3, true);
  EXPECT_EQ(controller.TimeWithoutSolution(), 0);
  EXPECT_TRUE(controller.CheckHelp(ActionableIds::ID::ID_3));
}

using EndLevelTest = GameControllerFixture;

TEST_F(EndLevelTest, EndingTwiceLeavesOnceAndShowsTheVictoryAfterHalfASecond) {
  // The panel starts inactive, so seeing it active later can only come from the end of the level.
  Json victory{
      {"name", "Menu"},
      {"components",
       Json::array({{{"type", "LevelScore"}}, {{"type", "VictoryScreen"}, {"CanvasGroupVictory", "Menu/Victory"}}})},
      {"children",
       Json::array(
           {{{"name", "Victory"}, {"active", false}, {"components", Json::array({{{"type", "CanvasGroup"}}})}}})}};
  LevelSetup setup;
  setup.Objects.push_back(victory);
  GameController& controller = LoadLevel(setup);
  PlayLevel();
  int left = 0;
  GameController::OnLeaveLevel.Subscribe([&left](bool leave) { left += leave ? 1 : 0; });
  controller.EndLevel();
  controller.EndLevel();
  EXPECT_FALSE(controller.Playing);
  EXPECT_TRUE(controller.EndingLevel());
  EXPECT_EQ(left, 1);
  EXPECT_EQ(Log.Count("Called end level"), 1);
  engine::Transform* panel = World().Find("Menu")->GetTransform().Find("Victory");
  ASSERT_NE(panel, nullptr);
  // Still hidden at 0.4 s and shown by 0.6 s, which brackets the half second.
  StepSeconds(0.4);
  EXPECT_FALSE(panel->Owner().ActiveSelf());
  StepSeconds(0.2);
  EXPECT_TRUE(panel->Owner().ActiveSelf());
}

}  // namespace
}  // namespace padvinder::level_test
