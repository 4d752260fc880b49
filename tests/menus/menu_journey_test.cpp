// A child's first start, by taps alone, from the start-up `padvinder` uses with a fresh data
// directory and no level: the splash and the introduction's dialogues, the login skipped, back
// to the play page, the globe, a tap on Orion and its panel's button into Orion's area scene.
// Headless through the scripted input source.

#include <gtest/gtest.h>

#include "app/autoplay.h"
#include "app/main_menu_walk.h"
#include "app/play_device.h"
#include "menus/main_menu_manager.h"
#include "platform/world.h"
#include "support/world_fixture.h"

namespace padvinder::menus_test {
namespace {

constexpr std::int64_t Patience = 60 * 20;

class MenuJourneyTest : public ::testing::Test {
 protected:
  // Waits for a dialogue panel to open, then taps "Verder" until none is open.
  static bool CloseDialogues(Autoplay& play) {
    MainMenuWalk walk(play);
    return play.StepUntil([&walk] { return walk.DialogueShown(); }, Patience) && walk.CloseDialogues();
  }

  static bool TapPlanet(Autoplay& play, const char* name) { return MainMenuWalk(play).TapPlanet(name); }

  testing_support::TempDir Data;
};

TEST_F(MenuJourneyTest, AFirstStartLeadsThroughTheIntroductionAndTheGlobeIntoOrion) {
  AppOptions options;
  options.Headless = true;
  options.ContentDir = testing_support::ProjectContent();
  options.DataDir = Data.Path();
  const auto device = PlayDevice::Open(options);
  ASSERT_TRUE(device);
  Autoplay play(*device);
  engine::World& world = device->World();
  ASSERT_TRUE(play.StepUntil([&] { return world.ActiveSceneName() == "MainMenu"; }, 10));
  play.StepUntil([] { return false; }, 2);
  if (!MainMenuManager::INSTANCE) GTEST_SKIP() << "the main menu is still the stand-in";

  ASSERT_TRUE(CloseDialogues(play)) << "the welcome on the character page, then the login's";
  ASSERT_TRUE(play.TapButton("Overslaan"));
  play.StepUntil([] { return false; }, 90);
  ASSERT_TRUE(play.TapButton("Terug")) << "from the character page to the play page";
  ASSERT_TRUE(CloseDialogues(play)) << "the globe's dialogue";
  ASSERT_TRUE(TapPlanet(play, "Orion"));
  ASSERT_TRUE(play.TapButton("Op reis!"));
  ASSERT_TRUE(play.StepUntil([&] { return world.ActiveSceneName() == "08_AreaSelect_Orion"; }, Autoplay::SceneFrames))
      << "still on " << world.ActiveSceneName();
}

}  // namespace
}  // namespace padvinder::menus_test
