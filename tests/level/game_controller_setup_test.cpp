// What the controller sets up at creation: run-long owners, the avatar, the screen shape, the
// start-dialogue skip, the saved AR mode.

#include <gtest/gtest.h>

#include <string>

#include "game_controller_fixture.h"
#include "level/game_controller.h"
#include "online/zorvan_example.h"
#include "platform/ar_tracker.h"
#include "platform/camera.h"
#include "platform/render_settings.h"
#include "platform/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"
#include "story/dialogue_behavior.h"
#include "story/dialogue_controller.h"
#include "story/target_position.h"
#include "support/case_name.h"

namespace padvinder::level_test {
namespace {

using Sex = PlayerDataSerializable::PlayerSex;

using SetUpTest = GameControllerFixture;

// Checks what the controller decides when a level is created, mostly from the save: which avatar
// stands in the level, how wide the camera sees, whether a start dialogue may be skipped, and
// which view is shown. Saved progress therefore has to be set before the level loads, since the
// controller reads it while waking. The tables pair a saved state or screen shape with the
// expected result. The AR tests cover a build without an AR kit, where the saved mode is kept but
// the ordinary camera stays in use.
TEST_F(SetUpTest, MakesTheRunLongOwnersOnceAndRegistersAsTheLevelsController) {
  GameController& controller = LoadLevel();
  EXPECT_TRUE(Log.Contains("[Main] STARTING"));
  // The fixture made the save owner before the level, so the controller must find that one and not
  // add another.
  EXPECT_TRUE(Log.Contains("Data Manager already exists !"));
  ASSERT_TRUE(ZorvanExample::INSTANCE);
  EXPECT_EQ(ZorvanExample::INSTANCE->GetGameObject().Name(), "ZorvanAPIManager");
  EXPECT_EQ(LevelControl::INSTANCE.Get(), &controller);
  EXPECT_EQ(controller.CurrentLevel(), "01_Orion_02");
  EXPECT_EQ(World().Time().TargetFrameRate(), 60);
  // Leaving for the menu separates the two lifetimes: both level instances are cleared, while the
  // save owner lives on.
  World().LoadScene("MainMenu");
  Step();
  EXPECT_FALSE(GameController::INSTANCE);
  EXPECT_FALSE(LevelControl::INSTANCE);
  EXPECT_TRUE(DataManager::INSTANCE);
}

// Pairs a saved sex with the name of the avatar expected. The "(Clone)" ending marks one made from
// a template; PlacedAvatar is the one already in the scene.
struct AvatarCase {
  std::string Name;
  Sex Saved;
  std::string Avatar;
};

class AvatarTest : public GameControllerFixture, public testing::WithParamInterface<AvatarCase> {};

TEST_P(AvatarTest, TheSavedSexChoosesTheAvatar) {
  Save().SetPlayerSex(static_cast<int>(GetParam().Saved));
  LevelSetup setup;
  setup.PlayerStart = {2, 0.5f, 1};
  GameController& controller = LoadLevel(setup);
  ASSERT_TRUE(controller.Player);
  EXPECT_EQ(controller.Player->Name(), GetParam().Avatar);
  // The remaining checks concern a spawned avatar: it takes the start position and replaces the
  // placed one.
  if (GetParam().Avatar == "PlacedAvatar") return;
  EXPECT_EQ(controller.Player->GetTransform().Position(), (Vector3{2, 0.5f, 1}));
  EXPECT_EQ(controller.Player->GetTransform().Parent(), &controller.GetTransform());
  // One more frame, so that a removal put off to the end of the frame has happened too.
  Step();
  EXPECT_EQ(controller.GetTransform().Find("PlacedAvatar"), nullptr) << "two avatars in one level";
}

INSTANTIATE_TEST_SUITE_P(Cases, AvatarTest,
                         testing::Values(AvatarCase{"Male", Sex::Male, "Boy(Clone)"},
                                         AvatarCase{"Female", Sex::Female, "Girl(Clone)"},
                                         AvatarCase{"OtherKeepsThePlacedOne", Sex::FoxKin, "PlacedAvatar"}),
                         testing_support::CaseName());

// An aspect (width divided by height) with the field of view and the shape label it should give.
// The label must be logged exactly once.
struct ScreenCase {
  std::string Name;
  float Aspect;
  float FieldOfView;
  std::string Line;
};

class ScreenShapeTest : public GameControllerFixture, public testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenShapeTest, NarrowerScreensGetAWiderView) {
  LevelSetup setup;
  setup.Aspect = GetParam().Aspect;
  LoadLevel(setup);
  const engine::Camera* camera = World().Find("GameController/Main Camera")->GetComponent<engine::Camera>();
  EXPECT_EQ(camera->FieldOfView, GetParam().FieldOfView);
  EXPECT_EQ(Log.Count(GetParam().Line), 1);
}

// The shapes are matched loosely: 1.6 counts as 3:2 although that is 1.5, and 1.34 lies just above
// 4:3. The two narrower shapes share a view of 60, against 50 for the wide one.
INSTANTIATE_TEST_SUITE_P(Cases, ScreenShapeTest,
                         testing::Values(ScreenCase{"Wide", 1.78f, 50, "16:9"},
                                         ScreenCase{"ThreeByTwo", 1.6f, 60, "3:2"},
                                         ScreenCase{"FourByThree", 1.34f, 60, "4:3"}),
                         testing_support::CaseName());

// Orion, Kalambi and Tisti are the numbers of levels unlocked in each world. Allowed is the
// expected permission to skip, and Moved says whether the skip button is sent to its on-screen
// target.
struct SkipCase {
  std::string Name;
  std::string Scene;
  int Orion;
  int Kalambi;
  int Tisti;
  bool AutoStart;
  bool Allowed;
  bool Moved;
};

class DialogueSkipTest : public GameControllerFixture, public testing::WithParamInterface<SkipCase> {};

TEST_P(DialogueSkipTest, ALevelPlayedBeforeMaySkipItsStartDialogue) {
  const SkipCase& c = GetParam();
  Unlock(WorldsName::Orion, c.Orion);
  // A world with a count of 0 is left untouched, and the worlds are unlocked in the order they are
  // played.
  if (c.Kalambi > 0) Unlock(WorldsName::Kalambi, c.Kalambi);
  if (c.Tisti > 0) Unlock(WorldsName::Tisti, c.Tisti);
  World().LoadScene(c.Scene);
  Step();

  engine::GameObject& root = World().CreateObject("GameController");
  // Kept inactive while it is wired up. Woken earlier, the controller would run its setup before
  // ManagerDialogue and the chain are in place.
  root.SetActive(false);
  engine::GameObject& button = World().CreateObject("SkipButton", &root.GetTransform());
  button.AddComponent<engine::ui::RectTransform>();
  auto& mover = button.AddComponent<TargetPosition>();
  auto& dialogues = root.AddComponent<DialogueController>();
  dialogues.SkipDialogueButton = &mover;
  engine::GameObject& panelObject = World().CreateObject("Panel", &root.GetTransform());
  panelObject.SetActive(false);
  auto& panel = panelObject.AddComponent<DialogueBehavior>();
  // The only dialogue of the only chain, so this row value alone decides whether the start
  // dialogue counts as starting by itself.
  panel.AutoStart = c.AutoStart;
  DialogueConfigiguration chain;
  chain._dialogues = {&panel};
  dialogues.SetChains({chain});
  root.AddComponent<GameController>().ManagerDialogue = &dialogues;
  // Wakes the finished tree in one go; the two frames after it let the components settle before
  // the button is read.
  root.SetActive(true);
  Step(2);
  EXPECT_EQ(dialogues.CanShowSkipButton, c.Allowed);
  // Compared in both directions: a row with Moved false fails if the button was sent to this spot
  // anyway.
  EXPECT_EQ(mover.Target() == (engine::Vector2{-395, 50}), c.Moved);
}

// A level counts as won when a later one is unlocked: 01_Orion_03 needs 4 in Orion, since 3 only
// opens it. A sixth level has no seventh, so 01_Orion_06 looks for the first Kalambi level, and
// 03_Tisti_06 stays unskippable in its row. Permission and movement differ in one row: 03_Tisti_02
// without AutoStart may be skipped, yet its button does not move, unlike the Orion and Kalambi
// rows without AutoStart.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogueSkipTest,
    testing::Values(SkipCase{"NewOrionLevel", "01_Orion_03", 3, 0, 0, true, false, false},
                    SkipCase{"OrionLevelWon", "01_Orion_03", 4, 0, 0, true, true, true},
                    SkipCase{"SixthOrionBeforeKalambi", "01_Orion_06", 6, 0, 0, true, false, false},
                    SkipCase{"SixthOrionWon", "01_Orion_06", 6, 1, 0, false, true, true},
                    SkipCase{"KalambiLevelWon", "02_Kalambi_02", 6, 3, 0, false, true, true},
                    SkipCase{"TistiLevelWonAutoStart", "03_Tisti_02", 6, 6, 3, true, true, true},
                    SkipCase{"TistiLevelWonWithoutAutoStart", "03_Tisti_02", 6, 6, 3, false, true, false},
                    SkipCase{"SixthTistiNotAllDone", "03_Tisti_06", 6, 6, 6, true, false, false}),
    testing_support::CaseName());

// A level with an AR camera and the menu's scan hint.
LevelSetup ARLevel() {
  // The rig stands away from the origin and the scan hint starts hidden, so a move of the rig or a
  // hint that opens will show in the tests.
  LevelSetup setup;
  setup.Objects.push_back(
      {{"name", "ARRig"},
       {"position", Json::array({5, 5, 5})},
       {"children", Json::array({{{"name", "CameraAR"}, {"components", Json::array({{{"type", "Camera"}}})}}})}});
  setup.Objects.push_back(
      {{"name", "Menu"},
       {"components",
        Json::array({{{"type", "LevelScore"}}, {{"type", "MenuController"}, {"ScanTargetPannel", "Menu/Scan"}}})},
       {"children",
        Json::array({{{"name", "Scan"},
                      {"active", false},
                      {"components", Json::array({{{"type", "RectTransform"}}, {{"type", "TargetPosition"}}})}}})}});
  setup.Controller["CameraAR"] = "ARRig/CameraAR";
  return setup;
}

// This build has no AR kit: the ordinary camera shows the level whatever was saved.
TEST_F(SetUpTest, WithoutAnARKitTheSavedARModeStartsTheOrdinaryView) {
  for (const bool ar : {false, true}) {
    SCOPED_TRACE(ar ? "AR saved" : "screen saved");
    // Saved before loading, because the controller picks its view while the level is created.
    Save().SetARMode(ar);
    GameController& controller = LoadLevel(ARLevel());
    EXPECT_FALSE(controller.CameraAR->Enabled());
    EXPECT_TRUE(controller.MainCameraTransform->Owner().GetComponent<engine::Camera>()->Enabled());
    EXPECT_FALSE(World().Service<engine::ArTracker>().Enabled());
    // The rig keeps its scene position, so no part of the AR setup has touched it.
    EXPECT_EQ(World().Find("ARRig")->GetTransform().LocalPosition(), (Vector3{5, 5, 5}));
    EXPECT_EQ(Save().GetARMode(), ar) << "the setting is kept for a device that has a kit";
    Rebuild();
  }
}

TEST_F(SetUpTest, WithoutAnARKitTheARSwitchChangesNothing) {
  GameController& controller = LoadLevel(ARLevel());
  // Turned on first, so that a switch which got as far as changing the scene's look would be
  // noticed.
  World().Service<engine::RenderSettings>().Fog = true;
  controller.SwitchAR();
  Step();
  EXPECT_TRUE(Log.Contains(GameController::NoARKit));
  EXPECT_FALSE(controller.CameraAR->Enabled());
  EXPECT_TRUE(engine::Camera::Main(World()) != nullptr && engine::Camera::Main(World())->Enabled());
  EXPECT_FALSE(World().Service<engine::ArTracker>().Enabled());
  const engine::Transform* scan = World().Find("Menu")->GetTransform().Find("Scan");
  ASSERT_NE(scan, nullptr);
  EXPECT_FALSE(scan->Owner().ActiveSelf()) << "the scan hint is shown";
  EXPECT_TRUE(World().Service<engine::RenderSettings>().Fog);
  // The refused switch must not be saved either, or the setting would differ from what the player
  // sees.
  EXPECT_FALSE(Save().GetARMode());
}

TEST_F(SetUpTest, TheTrackersEventsReachOnlyTheRunningLevel) {
  GameController& controller = LoadLevel();
  auto& tracker = World().Service<engine::ArTracker>();
  // Raised by hand, so the controller's handling can be tested without a working tracker.
  tracker.OnFound.Raise();
  EXPECT_TRUE(controller.ARMode);
  tracker.OnLost.Raise();
  EXPECT_FALSE(controller.ARMode);
  EXPECT_EQ(Log.Texts().back(), "Tracking stopped");
  controller.EndLevel();
  // ARMode was false before this event and must stay so: once the level has ended, the controller
  // no longer reacts to the tracker.
  tracker.OnFound.Raise();
  EXPECT_FALSE(controller.ARMode);
}

}  // namespace
}  // namespace padvinder::level_test
