// The autoplayer wins a level through the real input path: taps through the camera and the
// tap ray cast, read by the avatar's player input, in the world `padvinder` starts.

#include "app/autoplay.h"

#include <gtest/gtest.h>

#include "app/play_device.h"
#include "app/solution.h"
#include "grid/level_manager.h"
#include "platform/log.h"
#include "support/world_fixture.h"

namespace padvinder {
namespace {

class AutoplayTest : public testing::Test {
 protected:
  ~AutoplayTest() override { LevelManager::OnDone.Clear(); }

  [[nodiscard]] std::unique_ptr<PlayDevice> Start(const std::string& scene) const {
    AppOptions options;
    options.Headless = true;
    options.Level = scene;
    options.ContentDir = testing_support::ProjectContent();
    options.DataDir = Data.Path();
    return PlayDevice::Open(options);
  }

  testing_support::TempDir Data;
  engine::LogCapture Log;
};

TEST_F(AutoplayTest, WinsTheFirstLevelByTapping) {
  std::string error;
  const auto solution = Solution::Read(testing_support::ProjectContent() / "Solutions" / "01_Orion_01.json", error);
  ASSERT_TRUE(solution) << error;
  const auto device = Start("01_Orion_01");
  ASSERT_TRUE(device);
  Autoplay play(*device);
  const Autoplay::Result result = play.PlayLevel("01_Orion_01", *solution);
  for (const auto& line : Log.Lines()) {
    if (!result.Won && line.Level != engine::LogLevel::Info) ADD_FAILURE() << line.Text;
  }
  EXPECT_TRUE(result.Won);
  EXPECT_EQ(result.Pickups, 2);
  EXPECT_GT(result.Score, 0);
}

}  // namespace
}  // namespace padvinder
