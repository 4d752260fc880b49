// The start-up refuses content it cannot start from, saying what is missing, instead of running
// an empty world.

#include "app/world_start.h"

#include <gtest/gtest.h>

#include "app_fixture.h"
#include "level/menu_controller.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui/toggle.h"
#include "platform/world.h"

namespace padvinder {
namespace {

// Starts worlds from prepared content and checks both the result and the error log. Three tests
// point ContentDir at something unusable and expect StartWorld to return nothing; a fourth gets a
// world whose first scene cannot be built and expects the failure from FinishRun. The last two
// leave the content of RunOptions in place and look at the scene and the menu after a few frames.
// This helper accepts a line only at Error level, so a warning with the same words does not count.
bool Logged(const engine::LogCapture& log, const std::string& part) {
  for (const auto& line : log.Lines()) {
    if (line.Level == engine::LogLevel::Error && line.Text.find(part) != std::string::npos) return true;
  }
  return false;
}

class WorldStartTest : public testing::Test {
 protected:
  testing_support::TempDir Data;
  testing_support::TempDir Content;
  // Built with the fixture, so it is already capturing when a test body calls StartWorld.
  engine::LogCapture Log;
};

TEST_F(WorldStartTest, RefusesAMissingContentDirectory) {
  AppOptions options = testing_app::RunOptions(Data);
  // The scratch folder exists but this path inside it is never created, unlike the next test,
  // where the folder is there and just empty.
  options.ContentDir = Content.Path() / "nowhere";
  EXPECT_FALSE(StartWorld(options));
  EXPECT_TRUE(Logged(Log, "No content directory at " + options.ContentDir.string()));
}

TEST_F(WorldStartTest, RefusesContentWithoutBuildList) {
  AppOptions options = testing_app::RunOptions(Data);
  options.ContentDir = Content.Path();
  EXPECT_FALSE(StartWorld(options));
  EXPECT_TRUE(Logged(Log, "No build.json"));
}

TEST_F(WorldStartTest, RefusesABuildListWithoutScenes) {
  Content.Write("build.json", R"({"scenes": []})");
  AppOptions options = testing_app::RunOptions(Data);
  options.ContentDir = Content.Path();
  EXPECT_FALSE(StartWorld(options));
  EXPECT_TRUE(Logged(Log, "lists none"));
}

TEST_F(WorldStartTest, AFirstSceneThatDoesNotBuildFailsTheRun) {
  Content.Write("build.json", R"({"scenes": ["Broken"]})");
  Content.Write("Scenes/Broken.json", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
  AppOptions options = testing_app::RunOptions(Data);
  options.ContentDir = Content.Path();
  const auto world = StartWorld(options);
  // An unknown component type does not stop StartWorld: the world comes back, and the broken scene
  // shows up as exit code 1 once the frames have run.
  ASSERT_TRUE(world);
  world->StepFrames(2);
  EXPECT_EQ(FinishRun(*world, options), 1);
  EXPECT_TRUE(Logged(Log, "No scene could start"));
}

TEST_F(WorldStartTest, StartsTheGameAtItsMainMenu) {
  const auto world = StartWorld(testing_app::RunOptions(Data));
  ASSERT_TRUE(world);
  world->Step(engine::World::HeadlessStep);
  EXPECT_EQ(world->ActiveSceneName(), "MainMenu");
}

// The debug teleport is for developers: offered only with --debug.
TEST_F(WorldStartTest, OnlyADebugRunOffersTheDebugTeleport) {
  // Each round has its own world, gone before the next round starts, so the menu instance must be
  // fetched again after every start. Both rounds share the Data folder.
  for (const bool debug : {false, true}) {
    AppOptions options = testing_app::RunOptions(Data, "01_Orion_01");
    options.Debug = debug;
    const auto world = StartWorld(options);
    ASSERT_TRUE(world);
    world->StepFrames(2);
    const MenuController* menu = MenuController::INSTANCE.Get();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->DebugTPToggle, nullptr);
    // Compares the toggle's own active flag with the option, so the toggle must exist in both runs
    // and merely be switched off without debug.
    EXPECT_EQ(menu->DebugTPToggle->GetGameObject().ActiveSelf(), debug);
  }
}

}  // namespace
}  // namespace padvinder
