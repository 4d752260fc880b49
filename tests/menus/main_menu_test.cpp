// The main menu's own course: the splash and the first-start introduction, a return from a level,
// the walk to the world selection after a finished world, a touch during the splash, and the home
// bar's pages that are root objects of their own (trophy room, info screen).

#include <gtest/gtest.h>

#include "app/visible_button.h"
#include "menu_fixture.h"
#include "menus/main_menu_manager.h"
#include "online/zorvan_example.h"
#include "platform/audio_source.h"
#include "platform/collider.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/collider_2d.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "story/target_position.h"

namespace padvinder::menus_test {
namespace {

constexpr const char* PlayPage = "MenuCanvas/PlayPage";
constexpr const char* HomeBar = "MenuCanvas/HomeBar";
constexpr const char* Splash = "MenuCanvas/Splash";

// The tests step the clock to just before and just after a moment and compare the state, so the
// order and length of the steps are part of each check.
class MainMenuTest : public MenuFixture {
 protected:
  // Looked up at each call and not kept, as several tests load the scene a second time.
  MainMenuManager& Menu() { return *MainMenuManager::INSTANCE; }
  bool InputOn() { return World().Service<engine::ui::EventSystem>().Enabled(); }
  // Where the play page is going: its target once it moves, else where it is.
  engine::Vector2 PageTarget() {
    auto& page = Find<TargetPosition>(PlayPage);
    // A page at rest is judged by its real position, a moving one by its target, so a check can be
    // made in mid-slide.
    return page.Reached() ? Find<engine::ui::RectTransform>(PlayPage).AnchoredPosition : page.Target();
  }
  // The collider of one world on the globe stands for the whole selection: it is enabled only
  // while worlds can be chosen.
  bool WorldSelectionOpen() { return Find<engine::Collider>("GlobeSpace/WorldSelect/Globe/Orion").Enabled(); }
  // The second visit of a run, as after a level.
  void ReturnToMenu() {
    OpenMenu();
    // Long enough for the splash and the opening of the pages to pass before the scene is loaded
    // again.
    StepSeconds(7);
    World().LoadScene(MenuScene);
    Step(1);
  }
};

TEST_F(MainMenuTest, AFirstStartBlocksInputThroughTheSplashThenOpensPlayAndCharacterPagesAndTheFirstDialogue) {
  OpenMenu();
  EXPECT_TRUE(Menu().SplashRunning());
  // The flag is false on the first visit and true on a return from a level, so read it by these
  // values and not by its name.
  EXPECT_FALSE(Menu().IsFirstStart);
  const float splash = Menu().Splash.Length;
  // This step and the next bracket the splash's end, 0.1 s before it and 0.1 s after. The two
  // steps of 0.8 s then stand at 0.9 s and 1.7 s after the end, each just past a due moment at 0.8
  // s and 1.6 s.
  StepSeconds(splash - 0.1);
  EXPECT_FALSE(InputOn()) << "no input through the splash";
  // The play page waits off to the side at x = 2200 and is on show at 0.
  EXPECT_EQ(PageTarget(), engine::Vector2(2200, 0));
  StepSeconds(0.2);
  EXPECT_FALSE(Menu().SplashRunning());
  EXPECT_FALSE(Object(Splash)->ActiveSelf());
  EXPECT_EQ(Find<TargetPosition>(HomeBar).Target(), engine::Vector2(0, 0)) << "the bar slides in";
  StepSeconds(0.8);
  EXPECT_EQ(PageTarget(), engine::Vector2(0, 0)) << "the play page after 0.8 s";
  EXPECT_FALSE(Log.Contains("[INTRO TEXT] Dialogue: TutoStart_Menu"));
  StepSeconds(0.8);
  EXPECT_TRUE(Log.Contains("[INTRO TEXT] Dialogue: TutoStart_Menu")) << "the character page and its dialogue 0.8 s on";
  EXPECT_FALSE(Find<engine::ui::Collider2D>("MenuCanvas/PlayPage/WorldButton").Enabled())
      << "the touch areas are off while the dialogue is open";
  EXPECT_TRUE(World().Preferences().HasKey("AlwaysMaxScore"));
  // The default of 1 differs from the expected 0, so a missing key cannot pass for a stored zero.
  EXPECT_EQ(World().Preferences().GetInt("AlwaysMaxScore", 1), 0);
}

TEST_F(MainMenuTest, ReturningFromALevelShowsTheHomeBarAtOnceWithoutSplashOrIntroduction) {
  ReturnToMenu();
  EXPECT_TRUE(Log.Contains("Data Manager already exists !"));
  EXPECT_TRUE(Menu().IsFirstStart);
  EXPECT_FALSE(Menu().SplashRunning());
  EXPECT_FALSE(Object(Splash)->ActiveSelf());
  EXPECT_EQ(Find<TargetPosition>(HomeBar).Target(), engine::Vector2(0, 0));
  // The introduction would have moved the play page within 1.6 s, so after 2 s a page still at
  // 2200 shows that it did not run.
  StepSeconds(2);
  EXPECT_EQ(PageTarget(), engine::Vector2(2200, 0)) << "no introduction";
  EXPECT_TRUE(InputOn());
}

TEST_F(MainMenuTest, EveryVisitResetsAlwaysMaxScore) {
  OpenMenu();
  World().Preferences().SetInt("AlwaysMaxScore", 1);
  World().LoadScene(MenuScene);
  Step(1);
  EXPECT_EQ(World().Preferences().GetInt("AlwaysMaxScore", 1), 0);
}

TEST_F(MainMenuTest, AFinishedWorldWalksToTheWorldSelectionIn1_6Seconds) {
  OpenMenu();
  StepSeconds(7);
  // The flag is static and outlives the scene, so it is set before the load; the visit that acts
  // on it must also clear it.
  GameController::FinishWorld = true;
  World().LoadScene(MenuScene);
  Step(2);
  EXPECT_FALSE(GameController::FinishWorld);
  EXPECT_FALSE(InputOn());
  // With the two frames above this is still short of 1.6 s; the next 0.2 s passes it. Input stays
  // off until the walk has ended.
  StepSeconds(1.5);
  EXPECT_FALSE(WorldSelectionOpen());
  StepSeconds(0.2);
  EXPECT_EQ(PageTarget(), engine::Vector2(0, 0));
  EXPECT_TRUE(WorldSelectionOpen());
  EXPECT_TRUE(InputOn());
}

TEST_F(MainMenuTest, ATouchDuringTheSplashClosesTheBarsInOneSecondAndFadesTheJingle) {
  OpenMenu();
  StepSeconds(1);
  auto& jingle = Find<engine::AudioSource>("Music");
  // The volume before the touch is the measure for the fade, so the test does not depend on how
  // loud the jingle is set.
  const float volume = jingle.Volume();
  ASSERT_GT(volume, 0);
  Script->Tap({640, 360});
  Step(2);
  EXPECT_FALSE(Menu().SplashRunning());
  StepSeconds(1);
  // Every bar must be fully drawn after the one second, and the volume must not have dropped yet.
  for (auto* bar : Object("MenuCanvas/Splash/BlackBars")->GetComponentsInChildren<engine::ui::Image>()) {
    EXPECT_FLOAT_EQ(bar->FadeAlpha(), 1) << bar->GetGameObject().Name();
  }
  EXPECT_NEAR(jingle.Volume(), volume, 0.02f) << "the jingle fades only once the bars are closed";
  // At 0.5 per second the whole fade takes volume / 0.5 seconds, and this is half of it: from
  // volume 1 the fade lasts 2 s, and after 1 s the volume is 0.5. The splash's alpha follows the
  // same value.
  StepSeconds(volume / 0.5f / 2);
  EXPECT_NEAR(jingle.Volume(), volume / 2, 0.03f) << "0.5 per second";
  EXPECT_NEAR(Find<engine::ui::CanvasGroup>(Splash).Alpha, jingle.Volume(), 0.01f);
  EXPECT_TRUE(Object(Splash)->ActiveSelf());
  // The other half of the fade, then 0.25 s to pass the 0.2 s pause before the splash is hidden.
  StepSeconds(volume / 0.5f / 2 + 0.25);
  EXPECT_FALSE(Object(Splash)->ActiveSelf()) << "0.2 s after the jingle has gone";
  EXPECT_EQ(Find<TargetPosition>(HomeBar).Target(), engine::Vector2(0, 0));
  Script->Tap({640, 360});
  Step(2);
  EXPECT_FALSE(Menu().SplashRunning()) << "a touch after the splash does nothing";
}

TEST_F(MainMenuTest, TheHomeBarOpensTheTrophyRoomAndTheInfoScreenAndClosePageBringsTheHomeBack) {
  struct Case {
    const char* label;
    const char* page;
    const char* button;
    const char* report;
    const char* path;
  };
  // A return visit has no splash or introduction that could cover the home bar or block the taps.
  ReturnToMenu();
  for (const Case& c : {Case{"Totems", "TrophyRoom", "TotemButton", "[Menu] page /totem", "/totem"},
                        Case{"Info", "InfoScreen", "InfoButton", "[Menu] page /info", "/info"}}) {
    SCOPED_TRACE(c.label);
    // The bar must finish its slide before a button is sought on the screen, both after the start
    // and after the previous page was closed.
    StepSeconds(1);
    ASSERT_FALSE(Object(c.page)->ActiveSelf()) << "the page starts hidden";
    const auto at = VisibleButton::Find(World(), c.label);
    ASSERT_TRUE(at) << "the home bar shows " << c.label;
    Script->Tap(*at);
    Step(3);
    EXPECT_TRUE(Object(c.page)->ActiveSelf());
    EXPECT_EQ(Find<TargetPosition>(HomeBar).Target(), engine::Vector2(-2400, 0)) << "the home bar slides away";
    EXPECT_TRUE(Log.Contains(c.report));
    EXPECT_TRUE(Log.Contains(std::string("FireEvent: pages pages ") + c.path)) << "the page goes to analytics";
    // The last check of the round looks for "[Menu] page /", which the line of the opened page
    // also contains. Clearing the log makes sure the match comes from closing.
    Log.Clear();
    StepSeconds(1);
    Menu().ClosePage();
    Step(1);
    EXPECT_FALSE(Object(c.page)->ActiveSelf());
    EXPECT_EQ(Find<TargetPosition>(HomeBar).Target(), engine::Vector2(0, 0)) << "the home bar slides back";
    EXPECT_EQ(Menu().Selector->GetGameObject().Parent(), Object(std::string(HomeBar) + "/" + c.button))
        << "the selector marks the page's button";
    EXPECT_TRUE(Find<engine::ui::Text>(std::string(HomeBar) + "/" + c.button + "/Label")
                    .GetMaterial()
                    .IsKeywordEnabled("GLOW_ON"));
    EXPECT_TRUE(Log.Contains("[Menu] page /"));
  }
}

TEST_F(MainMenuTest, TheLoginPagesDebugButtonsAreHiddenUntilTheDebugUserAndRunTheirActions) {
  ReturnToMenu();
  const char* const buttons[] = {"UnlockAllLevels", "ToggleMaxScore", "QuitApplication"};
  ASSERT_NE(ZorvanExample::INSTANCE.Get(), nullptr);
  // The loop indexes both lists together, so the sizes must agree first; the names above have to
  // be in the same order as buttonsToEnable.
  ASSERT_EQ(ZorvanExample::INSTANCE->buttonsToEnable.size(), std::size(buttons));
  for (std::size_t i = 0; i < std::size(buttons); ++i) {
    engine::GameObject* button = Object(std::string("MenuCanvas/LoginMenu/") + buttons[i]);
    ASSERT_NE(button, nullptr) << buttons[i];
    EXPECT_FALSE(button->ActiveSelf()) << buttons[i];
    EXPECT_EQ(ZorvanExample::INSTANCE->buttonsToEnable[i].Get(), button) << "shown for the debug user";
  }
  // A hidden button cannot be tapped, so its click is raised directly to test the action behind
  // it.
  Find<engine::ui::Button>("MenuCanvas/LoginMenu/ToggleMaxScore").OnClick.Raise();
  EXPECT_TRUE(Log.Contains("Max score now : 1"));
  EXPECT_EQ(World().Preferences().GetInt("AlwaysMaxScore"), 1);
}

}  // namespace
}  // namespace padvinder::menus_test
