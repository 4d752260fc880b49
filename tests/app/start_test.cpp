// The game started as `padvinder` starts it answers a tap: on a first start the main menu's
// introduction speaks, and a tap on its panel's "Verder" goes on, with no test setting anything
// up.

#include <gtest/gtest.h>

#include "app/world_start.h"
#include "app_fixture.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/scripted_input.h"
#include "platform/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"
#include "story/dialogue_behavior.h"

namespace padvinder {
namespace {

const DialogueBehavior* ShownPanel(engine::World& world) {
  for (const DialogueBehavior* panel : world.FindObjectsOfType<DialogueBehavior>()) {
    if (panel->IsShown()) return panel;
  }
  return nullptr;
}

TEST(StartTest, AFirstStartsIntroductionGoesOnWithATapOnVerder) {
  testing_support::TempDir data;
  engine::LogCapture log;
  const auto world = StartWorld(testing_app::RunOptions(data));
  ASSERT_TRUE(world);
  auto& finger = world->Service<engine::Input>().SetSource(std::make_unique<engine::ScriptedInput>());
  const DialogueBehavior* panel = nullptr;
  // The splash, then the first panel slides in and types.
  for (int frame = 0; frame < 60 * 30 && panel == nullptr; ++frame) {
    world->Step(engine::World::HeadlessStep);
    panel = ShownPanel(*world);
  }
  ASSERT_EQ(world->ActiveSceneName(), "MainMenu");
  ASSERT_NE(panel, nullptr) << "no introduction on a first start";
  for (int frame = 0; frame < 60 * 8; ++frame) world->Step(engine::World::HeadlessStep);
  const engine::Transform* next = panel->GetGameObject().GetTransform().Find("NextButton");
  ASSERT_NE(next, nullptr);
  const std::string first = panel->GetGameObject().Name();

  // Taps until this panel has gone: the first completes the typing, the next goes on.
  for (int tap = 0; tap < 4 && ShownPanel(*world) == panel; ++tap) {
    finger.Tap(engine::ui::RectTransform::ScreenRectOf(next->Owner()).Center());
    for (int frame = 0; frame < 90; ++frame) world->Step(engine::World::HeadlessStep);
  }
  EXPECT_NE(ShownPanel(*world), panel) << first << " is still open after the taps";
}

}  // namespace
}  // namespace padvinder
