// No level waits for ever on a gate a person cannot open: every level, started as `padvinder`
// starts it and with nobody but a child tapping the middle of the screen once a second, begins
// play within a minute of game time.

#include <gtest/gtest.h>

#include <string>

#include "app/app_options.h"
#include "app/world_start.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/screen.h"
#include "platform/scripted_input.h"
#include "platform/world.h"
#include "support/world_fixture.h"

namespace padvinder {
namespace {

constexpr int FramesPerSecond = 60;
constexpr int SecondsAllowed = 60;

class LevelStartTest : public testing::TestWithParam<std::string> {};

TEST_P(LevelStartTest, PlayBeginsForAPersonWhoTapsTheScreen) {
  testing_support::TempDir data;
  engine::LogCapture log;
  AppOptions options;
  options.Headless = true;
  options.Level = GetParam();
  options.ContentDir = testing_support::ProjectContent();
  options.DataDir = data.Path();
  const auto world = StartWorld(options);
  ASSERT_TRUE(world);
  auto& finger = world->Service<engine::Input>().SetSource(std::make_unique<engine::ScriptedInput>());
  const engine::Screen& screen = world->Service<engine::Screen>();
  const engine::Vector2 centre{screen.Width() / 2.0f, screen.Height() / 2.0f};

  int frame = 0;
  for (; frame < SecondsAllowed * FramesPerSecond && !log.Contains("Starting Game"); ++frame) {
    if (frame % FramesPerSecond == FramesPerSecond - 1) finger.Tap(centre);
    world->Step(engine::World::HeadlessStep);
  }
  EXPECT_TRUE(log.Contains("Starting Game")) << GetParam() << " did not begin within " << SecondsAllowed << " s";
  EXPECT_EQ(world->ActiveSceneName(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelStartTest,
                         testing::Values("01_Orion_01", "01_Orion_02", "01_Orion_03", "01_Orion_04", "01_Orion_05",
                                         "01_Orion_06", "02_Kalambi_01", "02_Kalambi_02", "02_Kalambi_03",
                                         "02_Kalambi_04", "02_Kalambi_05", "02_Kalambi_06", "03_Tisti_01",
                                         "03_Tisti_02", "03_Tisti_03", "03_Tisti_04", "03_Tisti_05", "03_Tisti_06"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace padvinder
