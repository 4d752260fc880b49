// MenuController: the pause menu's slowed time and every leaving action setting it back, leaving
// actions taken once, the start delay of cinematic scenes, settings saved only when changed, the
// level score counted by pickups and the trophy, no pause once the level ends, the switches shown
// only where they work, and a layout in which every control has its own place.

#include "level/menu_controller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "agents/player_agent.h"
#include "level_objects/collectible.h"
#include "menu_controller_fixture.h"
#include "platform/ar_tracker.h"
#include "platform/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "support/case_name.h"

namespace padvinder::level_test {
namespace {

// Each test loads a level, works the menu by its methods, its buttons or game events, and then
// reads the time scale, the save file, the log or the list of loaded scenes. `LoadLevel()` has to
// come first, because it fills the `Menu`, `Score` and `Data` pointers used here. It also clears
// `Loads`, so a test sees only the scene loads it caused itself.
class MenuControllerTest : public LevelMenuFixture {
 protected:
  // Opens the menu and waits until the game has slowed.
  void Pause() {
    // Time slows only `menuDelayStop` seconds after the menu opens, so the wait goes 0.1 s beyond
    // that before the scale is checked.
    Menu->ShowMenu(true);
    StepSeconds(Menu->menuDelayStop + 0.1);
    ASSERT_FLOAT_EQ(TimeScale(), MenuController::PausedTimeScale);
  }
  // Reads the string from the score's text animator, so a check can follow an event without
  // stepping a frame.
  [[nodiscard]] std::string ScoreShown() const { return Menu->TextScore->GetComponent<TextAnimator>()->strToDisplay; }
};

// Closes the menu halfway through the delay, while the slow-down is still to come. If closing did
// not cancel it, the game would slow down with no menu open.
TEST_F(MenuControllerTest, ClosingBeforeTheSlowDownLeavesNothingPending) {
  LoadLevel();
  Menu->ShowMenu(true);
  EXPECT_TRUE(Menu->IsActive());
  StepSeconds(Menu->menuDelayStop / 2);
  EXPECT_FLOAT_EQ(TimeScale(), 1);
  Menu->ShowMenu(false);
  // Two and a half delays have now passed since the opening, so a slow-down left pending would
  // have struck.
  StepSeconds(Menu->menuDelayStop * 2);
  EXPECT_FALSE(Menu->IsActive());
  EXPECT_FLOAT_EQ(TimeScale(), 1);
}

struct LeavingCase {
  std::string Name;
  // The menu is passed in when the test runs, since the cases are created before any level or menu
  // exists.
  std::function<void(MenuController&)> Act;
};

class LeavingActionTest : public MenuControllerTest, public ::testing::WithParamInterface<LeavingCase> {};

// The scale is checked within the same frame as the action and again two frames later, so a
// slow-down applied again by a later update would show too.
TEST_P(LeavingActionTest, SetsTheTimeScaleBackToOne) {
  LoadLevel();
  Pause();
  GetParam().Act(*Menu);
  EXPECT_FLOAT_EQ(TimeScale(), 1);
  Step(2);
  EXPECT_FLOAT_EQ(TimeScale(), 1);
}

// Resuming and going to the checkpoint stay in the level while the others leave it, yet all five
// must undo the pause.
INSTANTIATE_TEST_SUITE_P(Cases, LeavingActionTest,
                         testing::Values(LeavingCase{"Resume", [](MenuController& m) { m.Resume(); }},
                                         LeavingCase{"Restart", [](MenuController& m) { m.RestartLevel(); }},
                                         LeavingCase{"BackToMenu", [](MenuController& m) { m.BackToMenu(); }},
                                         LeavingCase{"NextLevel", [](MenuController& m) { m.NextLevel(true); }},
                                         LeavingCase{"Checkpoint", [](MenuController& m) { m.GoToCheckpoint(); }}),
                         testing_support::CaseName());

TEST_F(MenuControllerTest, ResumeDuringTheIntroStillClosesTheMenu) {
  LoadLevel();
  // Makes sure the test really runs during the intro: at least one of the two flags must still be
  // false, or resuming would prove nothing.
  ASSERT_FALSE(GameController::INSTANCE->CinematiqueFinished() && GameController::INSTANCE->StartDialogueFinished());
  Pause();
  Menu->Resume();
  EXPECT_FALSE(Menu->IsActive());
}

// The second tap comes while the unloading screen is fading in. It must neither start that fade
// again nor cause a second scene load.
TEST_F(MenuControllerTest, RestartTappedTwiceRestartsOnce) {
  LoadLevel();
  Pause();
  // Looked up before the first tap and read only before the reload, which replaces the menu and
  // its images.
  const auto* unloading =
      Menu->LoadingPanelUnloading->GetTransform().Find("FadeImage")->Owner().GetComponent<engine::ui::Image>();
  Menu->RestartLevel();
  // Lets the fade get well under way, so that a fade started over would show as a much lower
  // alpha.
  StepSeconds(0.5);
  Menu->RestartLevel();
  Step();
  EXPECT_FALSE(Menu->CanClick());
  // The second tap did not start the unloading screen over.
  EXPECT_GT(unloading->FadeAlpha(), 0.4f);
  StepSeconds(3);
  // Exactly one entry: the load made by `LoadLevel()` was cleared, and a second restart would add
  // another.
  EXPECT_EQ(Loads, std::vector<std::string>{"01_Orion_03"});
}

struct StartDelayCase {
  std::string Name;
  std::string Scene;
  // Seconds from the loading of the level to the beginning of the start screen's fade.
  double Delay;
};

class StartDelayTest : public MenuControllerTest, public ::testing::WithParamInterface<StartDelayCase> {};

// Brackets the delay from both sides: for a delay of 1 s the fade must be off at about 0.9 s and
// on at about 1.1 s.
TEST_P(StartDelayTest, StartFadeWaitsLongerInCinematicScenes) {
  LoadLevel(GetParam().Scene);
  const auto* fade = world->Find("LevelMenu/MainCanvas/LoadingPanelStart/FadeImage")->GetComponent<engine::ui::Image>();
  StepSeconds(GetParam().Delay - 0.1);
  EXPECT_FALSE(fade->IsFading());
  StepSeconds(0.2);
  EXPECT_TRUE(fade->IsFading());
}

// The fixture writes the same objects for both scenes, so the scene's name is all that tells the
// two cases apart.
INSTANTIATE_TEST_SUITE_P(Cases, StartDelayTest,
                         testing::Values(StartDelayCase{"Level", "01_Orion_03", 1},
                                         StartDelayCase{"EndCinematic", "03_Tisti_EndCine", 2}),
                         testing_support::CaseName());

struct InvertCase {
  std::string Name;
  std::function<void(MenuController&, bool)> Set;
  bool ChangeState;  // set the other state than the saved one
  // Whether a save file must exist after `Set`.
  bool Writes;
};

class MenuInvertAxisTest : public MenuControllerTest, public ::testing::WithParamInterface<InvertCase> {};

// The setting must hold the new state and be logged in each case; only the writing of the file
// differs.
TEST_P(MenuInvertAxisTest, SavesOnlyWhatChangesFromTheToggles) {
  LoadLevel();
  const bool saved = Data->GetInvertedXControls();
  // With the file gone, finding one after `Set` means that `Set` wrote it. Removing a file that
  // does not exist is no error.
  std::filesystem::remove(SaveFile());
  // The state is derived from the saved one, so the cases do not depend on the default: if false
  // is saved, a changing case sets true and the others set false.
  const bool state = GetParam().ChangeState ? !saved : saved;
  GetParam().Set(*Menu, state);
  EXPECT_EQ(std::filesystem::exists(SaveFile()), GetParam().Writes);
  EXPECT_EQ(Data->GetInvertedXControls(), state);
  EXPECT_TRUE(Log.Contains(std::string("Invert X axis : ") + engine::BoolText(state)));
}

// A tap on the toggle, which showed the other state.
void TapToggle(MenuController& menu, bool on) {
  // Puts the toggle in the opposite state silently, so the next call is a real change and notifies
  // the menu, even when `on` equals the saved setting.
  menu.InvertedXAxisToggle->SetIsOnWithoutNotify(!on);
  menu.InvertedXAxisToggle->SetIsOn(on);
}

// The last case calls `InvertXAxis` directly with the state already saved and still expects a
// file; the toggle writes only on a difference.
INSTANTIATE_TEST_SUITE_P(Cases, MenuInvertAxisTest,
                         testing::Values(InvertCase{"ToggleToSavedState", TapToggle, false, false},
                                         InvertCase{"ToggleToOtherState", TapToggle, true, true},
                                         InvertCase{"TutorialAlwaysSaves",
                                                    [](MenuController& m, bool on) { m.InvertXAxis(on); }, false,
                                                    true}),
                         testing_support::CaseName());

// The trophy is raised twice but counts once, while each pickup counts, hence trophy + 2 * pickup.
TEST_F(MenuControllerTest, TrophyCountsOnceAndPickupsUntilReset) {
  LoadLevel();
  Collectible::OnTrophyTouched.Raise();
  Collectible::OnTrophyTouched.Raise();
  PlayerAgent::OnPickupCollected.Raise();
  PlayerAgent::OnPickupCollected.Raise();
  // The points are read from the component, so the test still holds when their values are changed.
  const int trophy = Score->Points.TrophyPoint;
  const int pickup = Score->Points.CollectiblePoint;
  EXPECT_EQ(Score->Score(), trophy + 2 * pickup);
  EXPECT_EQ(ScoreShown(), "Score : " + std::to_string(trophy + 2 * pickup));
  EXPECT_TRUE(Log.Contains("[Score] PickupCollected: 2"));

  // The reset clears the pickup count and the score shown but keeps the trophy flag.
  Menu->ResetPickup();
  EXPECT_EQ(Score->PickupCollected, 0);
  EXPECT_TRUE(Score->HasCatchTrophy);
  EXPECT_EQ(ScoreShown(), "Score : 0");
}

TEST_F(MenuControllerTest, CaughtScreenFadesInAndLeadsToTheCheckpoint) {
  LoadLevel();
  PlayerAgent::OnCaught.Raise();
  // The canvas is active at once but fully transparent; the fade then brings its alpha from 0 to 1
  // within the first second.
  ASSERT_TRUE(Menu->CheckpointCanvas->GetGameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(Menu->CheckpointCanvas->Alpha, 0);
  StepSeconds(1);
  EXPECT_FLOAT_EQ(Menu->CheckpointCanvas->Alpha, 1);
  // The button is checked five seconds after the catch, long after the canvas itself is opaque.
  StepSeconds(4);
  EXPECT_FLOAT_EQ(Menu->CheckpointButton->FadeAlpha(), 1);

  Menu->CheckpointButton->GetComponent<engine::ui::Button>()->OnClick.Raise();
  StepSeconds(1.2);
  // The unloading screen covers the move back, then the caught screen goes.
  EXPECT_TRUE(Menu->LoadingPanelUnloading->GetGameObject().ActiveSelf());
  EXPECT_FALSE(Menu->CheckpointCanvas->GetGameObject().ActiveSelf());
  // Going to the checkpoint stays in the same scene, so no load may be recorded.
  EXPECT_TRUE(Loads.empty());
}

// The pause button is pressed after `EndLevel()`, and the wait covers the delay after which a
// pause would have slowed time.
TEST_F(MenuControllerTest, PauseDoesNothingOnceTheLevelIsEnding) {
  LoadLevel();
  GameController::INSTANCE->EndLevel();
  Menu->PauseButton->OnClick.Raise();
  StepSeconds(Menu->menuDelayStop + 0.1);
  EXPECT_FALSE(Menu->IsActive());
  EXPECT_FLOAT_EQ(TimeScale(), 1) << "the victory count must not be frozen";
  EXPECT_FALSE(GameController::INSTANCE->Playing);
}

TEST_F(MenuControllerTest, WithoutAnArTrackerTheArButtonIsNotOfferedAndTheViewStays) {
  LoadLevel();
  ASSERT_FALSE(world->Service<engine::ArTracker>().HasTracker());
  EXPECT_FALSE(Menu->ARButton->GetGameObject().ActiveSelf());
  // Raises the click although the button is hidden, so the handler itself has to refuse AR without
  // a tracker.
  Menu->ARButton->OnClick.Raise();
  Step();
  EXPECT_FALSE(world->Service<engine::ArTracker>().Enabled());
  EXPECT_FALSE(Data->GetARMode());
  EXPECT_FALSE(Menu->ScanTargetPannel->GetGameObject().ActiveSelf()) << "no \"point the camera\" hint";
}

class DebugSwitchTest : public MenuControllerTest, public ::testing::WithParamInterface<bool> {
 protected:
  // Debug mode is static and outlives the world, so it is reset here; otherwise it would leak into
  // later tests of the same process.
  ~DebugSwitchTest() override { ZorvanExample::SetDebugMode(false); }
};

TEST_P(DebugSwitchTest, TeleportSwitchIsShownOnlyInDebugMode) {
  // Set before the level loads, so that the menu is built under this mode.
  ZorvanExample::SetDebugMode(GetParam());
  LoadLevel();
  EXPECT_EQ(Menu->DebugTPToggle->GetGameObject().ActiveSelf(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Modes, DebugSwitchTest, testing::Bool());

// Every control of the open menu, with its labels and value text, lies inside the page and
// apart from the others, at a small and a large window.
class MenuLayoutTest : public MenuControllerTest, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  // Resets the static debug mode that the test switches on.
  ~MenuLayoutTest() override { ZorvanExample::SetDebugMode(false); }
};

// Measures the direct children of the page, each with its nested graphics, and compares every box
// with those placed before it, so each pair is checked once.
TEST_P(MenuLayoutTest, EveryControlHasItsOwnPlaceInsideThePage) {
  ZorvanExample::SetDebugMode(true);  // the most there is to place
  LoadLevel();
  world->Service<engine::Screen>().SetSize(GetParam().first, GetParam().second);
  Menu->ShowMenu(true);
  StepSeconds(2);
  const engine::GameObject& page = Menu->MenuTargetPosition->GetGameObject();
  const engine::ui::Rect pageRect = engine::ui::RectTransform::ScreenRectOf(page);
  // The page itself must fit the window first, for instance 0 to 854 by 0 to 480, as the controls
  // are then checked only against the page.
  EXPECT_GE(pageRect.Min.x, 0);
  EXPECT_GE(pageRect.Min.y, 0);
  EXPECT_LE(pageRect.Max.x, static_cast<float>(GetParam().first));
  EXPECT_LE(pageRect.Max.y, static_cast<float>(GetParam().second));
  std::vector<std::pair<std::string, engine::ui::Rect>> placed;
  for (int i = 0; i < page.GetTransform().ChildCount(); ++i) {
    const engine::GameObject& element = page.GetTransform().GetChild(i)->Owner();
    // Hidden controls take no place and may share one with a visible control.
    if (!element.ActiveInHierarchy()) continue;
    // An element without graphics keeps the inverted start box of `Extent`, with its minimum at
    // 1e9, and so fails the next check: each active child needs something drawn.
    const engine::ui::Rect box = Extent(element);
    EXPECT_TRUE(pageRect.Contains(box.Min) && pageRect.Contains(box.Max)) << element.Name() << " leaves the page";
    // Boxes that merely touch pass, since `Overlap` compares strictly.
    for (const auto& [name, other] : placed)
      EXPECT_FALSE(Overlap(box, other)) << element.Name() << " lies over " << name;
    placed.emplace_back(element.Name(), box);
  }
  // Keeps the test from passing on an empty or mostly hidden page, where the loop would have
  // little to check.
  EXPECT_GE(placed.size(), 10u);
}

INSTANTIATE_TEST_SUITE_P(Windows, MenuLayoutTest, testing::ValuesIn(WindowSizes), WindowName);

TEST_F(MenuControllerTest, SlidersAndTogglesShowTheSavedSettings) {
  LoadLevel();
  Data->SetVolume(0.4f);
  // The two axes get opposite values, so toggles wired to the wrong axis would show.
  Data->SetInvertedXControls(true);
  Data->SetInvertedYControls(false);
  // Builds a new world and menu over the same data directory, so the controls have to show what
  // was stored. It also renews `Menu` and `Data`, whose old targets are gone.
  LoadLevel();
  StepSeconds(0.2);
  Menu->ShowMenu(true);
  Step();
  const engine::ui::Slider& volume = *Menu->VolumeSlider;
  ASSERT_NE(volume.HandleRect, nullptr);
  ASSERT_NE(volume.FillRect, nullptr);
  // The slider shows its value through anchors: at 0.4 the handle stands at 40% of the width and
  // the fill ends there.
  EXPECT_FLOAT_EQ(volume.HandleRect->AnchorMin.x, 0.4f);
  EXPECT_FLOAT_EQ(volume.FillRect->AnchorMax.x, 0.4f);
  ASSERT_NE(Menu->InvertedXAxisToggle->CheckGraphic, nullptr);
  EXPECT_FLOAT_EQ(Menu->InvertedXAxisToggle->CheckGraphic->FadeAlpha(), 1);
  EXPECT_FLOAT_EQ(Menu->InvertedYAxisToggle->CheckGraphic->FadeAlpha(), 0);
}

}  // namespace
}  // namespace padvinder::level_test
