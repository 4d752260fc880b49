// A child's first start, by taps alone, from the start-up `padvinder` uses with a fresh data
// directory and no level: the splash and the introduction's dialogues, the login skipped, back
// to the play page, the globe, a tap on Orion and its panel's button into Orion's area scene.
// Headless through the scripted input source.

#include <gtest/gtest.h>

#include "app/autoplay.h"
#include "app/finger.h"
#include "app/play_device.h"
#include "app/visible_button.h"
#include "menus/main_menu_manager.h"
#include "platform/camera.h"
#include "platform/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"
#include "story/dialogue_behavior.h"
#include "support/world_fixture.h"

namespace padvinder::menus_test {
namespace {

constexpr std::int64_t Patience = 60 * 20;

class MenuJourneyTest : public ::testing::Test {
 protected:
  // Taps "Verder" until no dialogue panel is open.
  static bool CloseDialogues(Autoplay& play) {
    engine::World& world = play.Device().World();
    const auto open = [&world] {
      for (const auto* panel : world.FindObjectsOfType<DialogueBehavior>()) {
        if (panel->IsShown()) return true;
      }
      return false;
    };
    if (!play.StepUntil(open, Patience)) return false;
    // Menu input is off while an introduction dialogue is open: the tap that goes on is one on
    // the panel's "Verder", read by the panel itself.
    for (int taps = 0; open(); ++taps) {
      const DialogueBehavior* shown = nullptr;
      for (const auto* panel : world.FindObjectsOfType<DialogueBehavior>()) shown = panel->IsShown() ? panel : shown;
      if (shown == nullptr || taps > 20) return false;
      const engine::Transform* next = shown->GetGameObject().GetTransform().Find("NextButton");
      if (next == nullptr || !Tap(play, engine::ui::RectTransform::ScreenRectOf(next->Owner()).Center())) return false;
      play.StepUntil([] { return false; }, 90);
    }
    return true;
  }

  static bool Tap(Autoplay& play, engine::Vector2 at) {
    play.Device().Finger().Tap(at);
    return play.StepUntil([&play] { return play.Device().Finger().Done(); }, 20);
  }

  static bool TapPlanet(Autoplay& play, const char* name) {
    engine::World& world = play.Device().World();
    const engine::GameObject* planet = world.Find(std::string("GlobeSpace/WorldSelect/Globe/") + name);
    const engine::Camera* camera = engine::Camera::Main(world);
    if (planet == nullptr || camera == nullptr) return false;
    const engine::Vector3 at = camera->WorldToScreenPoint(planet->GetTransform().Position());
    return Tap(play, {at.x, at.y});
  }

  testing_support::TempDir Data;
};

TEST_F(MenuJourneyTest, AFirstStartLeadsThroughTheIntroductionAndTheGlobeIntoOrion) {
  AppOptions options;
  options.Headless = true;
  options.ContentDir = testing_support::ProjectContent();
  options.DataDir = Data.Path();
  const auto device = PlayDevice::Open(options);
  ASSERT_TRUE(device);
  Autoplay play(*device);
  engine::World& world = device->World();
  ASSERT_TRUE(play.StepUntil([&] { return world.ActiveSceneName() == "MainMenu"; }, 10));
  play.StepUntil([] { return false; }, 2);
  if (!MainMenuManager::INSTANCE) GTEST_SKIP() << "the main menu is still the stand-in";

  ASSERT_TRUE(CloseDialogues(play)) << "the welcome on the character page, then the login's";
  ASSERT_TRUE(play.TapButton("Overslaan"));
  play.StepUntil([] { return false; }, 90);
  ASSERT_TRUE(play.TapButton("Terug")) << "from the character page to the play page";
  ASSERT_TRUE(CloseDialogues(play)) << "the globe's dialogue";
  ASSERT_TRUE(TapPlanet(play, "Orion"));
  ASSERT_TRUE(play.TapButton("Op reis!"));
  ASSERT_TRUE(play.StepUntil([&] { return world.ActiveSceneName() == "08_AreaSelect_Orion"; }, Autoplay::SceneFrames))
      << "still on " << world.ActiveSceneName();
}

}  // namespace
}  // namespace padvinder::menus_test
