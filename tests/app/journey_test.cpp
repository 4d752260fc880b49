// A child's first minutes, by taps alone, from the start-up `padvinder` uses with a fresh data
// directory: the main menu's introduction, the first world, the first level won, "Volgende level", the second
// level won and on to the third, once it plays the pause menu and back to the main menu with the confirmation;
// then the save on disk holds two levels won and the third unlocked. Headless through the
// scripted input source, and in the window through real SDL mouse events.

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/autoplay.h"
#include "app/play_device.h"
#include "app/solution.h"
#include "app_fixture.h"
#include "grid/level_manager.h"
#include "platform/world.h"
#include "progression/data_manager.h"
#include "progression/file_load_and_save.h"

namespace padvinder {
namespace {

class JourneyTest : public testing::Test {
 protected:
  ~JourneyTest() override { LevelManager::OnDone.Clear(); }

  // Taps `label` and waits for `scene` to come.
  static void TapTo(Autoplay& play, const std::string& label, const std::string& scene) {
    ASSERT_TRUE(play.TapButton(label)) << "on the way to " << scene;
    ASSERT_TRUE(play.StepUntil([&] { return play.Device().World().ActiveSceneName() == scene; }, Autoplay::SceneFrames))
        << "\"" << label << "\" led to " << play.Device().World().ActiveSceneName() << ", not " << scene;
  }

  static void Win(Autoplay& play, const std::string& scene) {
    std::string error;
    const auto solution = Solution::Read(testing_support::ProjectContent() / "Solutions" / (scene + ".json"), error);
    ASSERT_TRUE(solution) << error;
    ASSERT_TRUE(play.PlayLevel(scene, *solution).Won) << scene;
  }

  void Journey(const AppOptions& options) {
    const auto device = PlayDevice::Open(options);
    ASSERT_TRUE(device);
    Autoplay play(*device);
    ASSERT_TRUE(play.StepUntil([&] { return device->World().ActiveSceneName() == "MainMenu"; }, 10));
    // The splash, the introduction, the globe, Orion's area and its first pad.
    ASSERT_TRUE(play.GoTo("01_Orion_01"));
    ASSERT_NO_FATAL_FAILURE(Win(play, "01_Orion_01"));
    ASSERT_NO_FATAL_FAILURE(TapTo(play, "Volgende level", "01_Orion_02"));
    ASSERT_NO_FATAL_FAILURE(Win(play, "01_Orion_02"));
    ASSERT_NO_FATAL_FAILURE(TapTo(play, "Volgende level", "01_Orion_03"));
    ASSERT_TRUE(play.AwaitPlay("01_Orion_03"));
    ASSERT_TRUE(play.LeaveByPauseMenu());

    const FileLoadAndSave::Loaded save = FileLoadAndSave::LoadFile(Data.Path(), DataManager::_fileName);
    ASSERT_TRUE(save.Data) << save.Error;
    const auto& scores = save.Data->ScoreDico;
    EXPECT_TRUE(scores.contains("01_Orion_01") && scores.at("01_Orion_01") > 0);
    EXPECT_TRUE(scores.contains("01_Orion_02") && scores.at("01_Orion_02") > 0);
    EXPECT_FALSE(scores.contains("01_Orion_03"));
    EXPECT_EQ(save.Data->OrionUnlockedLevels, 3);
  }

  testing_support::TempDir Data;
};

TEST_F(JourneyTest, Headless) { Journey(testing_app::RunOptions(Data)); }

TEST_F(JourneyTest, InTheWindow) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') GTEST_SKIP() << "no display (ctest runs it under xvfb-run)";
  AppOptions options = testing_app::RunOptions(Data);
  options.Headless = false;
  options.Width = 854;
  options.Height = 480;
  Journey(options);
}

}  // namespace
}  // namespace padvinder
