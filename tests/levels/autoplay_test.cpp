// The autoplayer wins a level through the real input path: taps through the camera and the
// tap ray cast, read by the avatar's player input.

#include "app/autoplay.h"

#include <gtest/gtest.h>

#include "app/game_components.h"
#include "grid/level_manager.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/world.h"
#include "support/world_fixture.h"

namespace padvinder {
namespace {

class AutoplayTest : public testing::Test {
 protected:
  AutoplayTest() { RegisterGameComponents(World); }
  ~AutoplayTest() override { LevelManager::OnDone.Clear(); }

  [[nodiscard]] engine::Json Solution(const std::string& scene) const {
    const auto text = engine::Files::ReadAll(testing_support::ProjectContent() / "Solutions" / (scene + ".json"));
    return text ? engine::Json::parse(*text) : engine::Json();
  }

  testing_support::TempDir Data;
  engine::LogCapture Log;
  engine::World World{{testing_support::ProjectContent(), Data.Path(), 1}};
};

TEST_F(AutoplayTest, WinsTheFirstLevelByTapping) {
  const Autoplay::Result result = Autoplay::PlayLevel(World, "01_Orion_01", Solution("01_Orion_01"));
  for (const auto& line : Log.Lines()) {
    if (!result.Won && line.Level != engine::LogLevel::Info) ADD_FAILURE() << line.Text;
  }
  EXPECT_TRUE(result.Won);
  EXPECT_EQ(result.Pickups, 2);
  EXPECT_GT(result.Score, 0);
}

}  // namespace
}  // namespace padvinder
