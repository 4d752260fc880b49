// The area scenes by taps alone, from the start-up `padvinder` uses: a first start through the
// main menu into Orion's area and, with two taps on its first pad, into the first level; and the
// first visit of Tisti, whose dialogue keeps the pads untouchable until "Verder" closed it.
// Headless through the scripted input source.

#include <gtest/gtest.h>

#include "app/area_walk.h"
#include "app/autoplay.h"
#include "app/main_menu_walk.h"
#include "app/play_device.h"
#include "menus/level_selection.h"
#include "menus/level_selection_manager.h"
#include "platform/collider.h"
#include "platform/game_object.h"
#include "platform/world.h"
#include "progression/data_manager.h"
#include "support/world_fixture.h"

namespace padvinder::menus_test {
namespace {

class AreaJourneyTest : public ::testing::Test {
 protected:
  std::unique_ptr<PlayDevice> Start(const std::string& level = "") {
    AppOptions options;
    options.Headless = true;
    options.ContentDir = testing_support::ProjectContent();
    options.DataDir = Data.Path();
    options.Level = level;
    return PlayDevice::Open(options);
  }

  testing_support::TempDir Data;
};

TEST_F(AreaJourneyTest, AFirstStartReachesTheFirstLevelThroughOrionsArea) {
  const auto device = Start();
  ASSERT_TRUE(device);
  Autoplay play(*device);
  engine::World& world = device->World();
  ASSERT_TRUE(MainMenuWalk(play).ToWorld("Orion"));
  ASSERT_TRUE(play.StepUntil([&] { return world.ActiveSceneName() == "08_AreaSelect_Orion"; }, Autoplay::SceneFrames));
  ASSERT_TRUE(AreaWalk(play).ToLevel("01_Orion_01")) << "still on " << world.ActiveSceneName();
  EXPECT_EQ(world.Preferences().GetInt(DataManager::OrionStartedKey), 1);
}

TEST_F(AreaJourneyTest, TheFirstVisitOfTistiKeepsThePadsUntouchableUntilItsDialogueCloses) {
  {
    // A player who has won every level of Orion and Kalambi.
    const auto device = Start("08_AreaSelect_Orion");
    ASSERT_TRUE(device);
    device->World().StepFrames(2);
    ASSERT_TRUE(DataManager::INSTANCE);
    for (const char* world : {"01_Orion_0", "02_Kalambi_0"}) {
      for (int level = 1; level <= 6; ++level) DataManager::INSTANCE->UnlockNextLevel(world + std::to_string(level));
    }
  }
  const auto device = Start("08_AreaSelect_Tisti");
  ASSERT_TRUE(device);
  Autoplay play(*device);
  engine::World& world = device->World();
  MainMenuWalk walk(play);
  ASSERT_TRUE(play.StepUntil([&] { return walk.DialogueShown(); }, 60 * 10)) << "Tisti's first-visit dialogue";
  const auto* pad = world.Find("ImageTarget/Pads/Pad 1");
  ASSERT_NE(pad, nullptr);
  EXPECT_FALSE(pad->GetComponent<engine::Collider>()->Enabled());
  AreaWalk area(play);
  area.TapPad(1);
  area.TapPad(1);
  play.StepUntil([] { return false; }, 90);
  EXPECT_EQ(world.ActiveSceneName(), "08_AreaSelect_Tisti") << "the pads are untouchable under the dialogue";
  ASSERT_TRUE(walk.CloseDialogues());
  EXPECT_TRUE(pad->GetComponent<engine::Collider>()->Enabled());
  ASSERT_TRUE(area.ToLevel("03_Tisti_01")) << "still on " << world.ActiveSceneName();
}

}  // namespace
}  // namespace padvinder::menus_test
