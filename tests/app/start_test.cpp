// The game started as `padvinder` starts it answers a tap on a menu button: the world made by the
// start-up has what the buttons need, with no test setting anything up.

#include <gtest/gtest.h>

#include "app/world_start.h"
#include "app_fixture.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/scripted_input.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"

namespace padvinder {
namespace {

// The stand-in main menu names its buttons after their labels.
engine::GameObject* ButtonNamed(engine::World& world, const std::string& name) {
  for (engine::ui::Button* button : world.FindObjectsOfType<engine::ui::Button>()) {
    if (button->GetGameObject().Name() == name) return &button->GetGameObject();
  }
  return nullptr;
}

TEST(StartTest, TappingSpelenOnTheMainMenuOpensTheFirstWorld) {
  testing_support::TempDir data;
  engine::LogCapture log;
  const auto world = StartWorld(testing_app::RunOptions(data));
  ASSERT_TRUE(world);
  auto& finger = world->Service<engine::Input>().SetSource(std::make_unique<engine::ScriptedInput>());
  for (int frame = 0; frame < 30; ++frame) world->Step(engine::World::HeadlessStep);
  ASSERT_EQ(world->ActiveSceneName(), "MainMenu");
  const engine::GameObject* spelen = ButtonNamed(*world, "Button Spelen");
  ASSERT_NE(spelen, nullptr);

  finger.Tap(engine::ui::RectTransform::ScreenRectOf(*spelen).Center());
  for (int frame = 0; frame < 30; ++frame) world->Step(engine::World::HeadlessStep);
  EXPECT_EQ(world->ActiveSceneName(), "08_AreaSelect_Orion");
}

}  // namespace
}  // namespace padvinder
