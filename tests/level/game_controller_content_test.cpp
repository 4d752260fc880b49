// The project's scene list and stand-in menu scenes.

#include <gtest/gtest.h>

#include <string>

#include "game_controller_fixture.h"
#include "level/level_list_stand_in.h"
#include "platform/log.h"
#include "platform/ui/button.h"
#include "platform/world.h"

namespace padvinder::level_test {
namespace {

TEST(GameControllerContentTest, TheBuildListsTheGamesScenesInOrder) {
  engine::World world(engine::WorldOptions{testing_support::ProjectContent(), {}, 1});
  EXPECT_EQ(world.BuildList(), BuildScenes());
}

TEST(GameControllerContentTest, TheMenuScenesLoadAndListWhatIsOpen) {
  engine::LogCapture log;
  engine::World world(engine::WorldOptions{testing_support::ProjectContent(), {}, 1});
  world.Components().Register<LevelListStandIn>("LevelListStandIn");
  for (const char* scene : {"MainMenu", "08_AreaSelect_Orion", "08_AreaSelect_Kalambi", "08_AreaSelect_Tisti"}) {
    SCOPED_TRACE(scene);
    world.LoadScene(scene);
    world.StepFrames(2);
    ASSERT_EQ(world.ActiveSceneName(), scene);
    const auto* list = world.FindObjectOfType<LevelListStandIn>();
    ASSERT_NE(list, nullptr);
    // A new save: the first level of Orion is open, nothing else.
    const std::size_t expected = std::string(scene) == "08_AreaSelect_Orion" ? 2 : 1;
    EXPECT_EQ(list->Entries().size(), expected);
    EXPECT_EQ(world.FindObjectsOfType<engine::ui::Button>().size(), expected);
  }
  for (const engine::LogLine& line : log.Lines()) EXPECT_NE(line.Level, engine::LogLevel::Error) << line.Text;
}

}  // namespace
}  // namespace padvinder::level_test
