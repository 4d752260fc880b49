// The project's scene list and stand-in menu scenes.

#include <gtest/gtest.h>

#include <string>

#include "game_controller_fixture.h"
#include "level/level_list_stand_in.h"
#include "platform/log.h"
#include "platform/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"
#include "progression/data_manager.h"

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
  for (const char* scene : {"08_AreaSelect_Orion", "08_AreaSelect_Kalambi", "08_AreaSelect_Tisti"}) {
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

TEST(GameControllerContentTest, AWorldWithEveryLevelOpenKeepsAllItsButtonsOnScreen) {
  const testing_support::TempDir data;
  engine::World world(engine::WorldOptions{testing_support::ProjectContent(), data.Path(), 1});
  world.Components().Register<LevelListStandIn>("LevelListStandIn");
  world.LoadScene("08_AreaSelect_Orion");
  world.StepFrames(1);
  for (int level = 1; level < 6; ++level) DataManager::INSTANCE->UnlockNextLevel("01_Orion_0" + std::to_string(level));
  world.LoadScene("08_AreaSelect_Orion");
  world.StepFrames(2);
  const auto buttons = world.FindObjectsOfType<engine::ui::Button>();
  ASSERT_EQ(buttons.size(), 7U) << "six levels and the way back";
  const engine::Screen& screen = world.Service<engine::Screen>();
  const engine::ui::Rect onScreen{{0, 0}, {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())}};
  for (const engine::ui::Button* button : buttons) {
    const engine::ui::Rect rect = engine::ui::RectTransform::ScreenRectOf(button->GetGameObject());
    EXPECT_TRUE(onScreen.Contains(rect.Min) && onScreen.Contains(rect.Max)) << button->GetGameObject().Name();
  }
}

}  // namespace
}  // namespace padvinder::level_test
