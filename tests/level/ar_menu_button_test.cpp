// The in-level menu's AR button with a tracker at hand: offered only where the scene has an AR
// camera to show the tracked view with; where it has none the button is hidden, a click (a scene
// button may still call it) changes neither its look nor the view, and the log says why. The
// world's floating scenery goes with the ordinary view.

#include <gtest/gtest.h>

#include "ar/fake_ar_kit.h"
#include "game_controller_fixture.h"
#include "level/game_controller_ar.h"
#include "platform/ar_tracker.h"
#include "platform/camera.h"
#include "platform/render_settings.h"
#include "platform/ui/button.h"

namespace padvinder::level_test {
namespace {

struct ArButtonCase {
  const char* Name;
  bool ArCamera;
  bool Offered;
};

class ArMenuButtonTest : public GameControllerFixture, public ::testing::WithParamInterface<ArButtonCase> {
 protected:
  GameController& Load() {
    World().Service<engine::ArTracker>().SetKit(std::make_unique<ar_test::FakeArKit>(Kit));
    LevelSetup setup;
    setup.Objects.push_back(
        {{"name", "Menu"},
         {"components", Json::array({{{"type", "LevelScore"}}, {{"type", "MenuController"}, {"ARButton", "Menu/AR"}}})},
         {"children", Json::array({{{"name", "AR"},
                                    {"components", Json::array({{{"type", "RectTransform"}}, {{"type", "Button"}}})},
                                    {"children", Json::array({{{"name", "ToAR"}},
                                                              {{"name", "ToScreen"}, {"active", false}}})}}})}});
    setup.Objects.push_back({{"name", "Scenery"}, {"tag", GameController::SceneryTag}});
    if (GetParam().ArCamera) {
      setup.Objects.push_back(
          {{"name", "ARRig"},
           {"children", Json::array({{{"name", "CameraAR"}, {"components", Json::array({{{"type", "Camera"}}})}}})}});
      setup.Controller["CameraAR"] = "ARRig/CameraAR";
    }
    GameController& controller = LoadLevel(setup);
    Step();  // the menu has started
    return controller;
  }
  // Found through the menu: a hidden button is not found by name.
  engine::GameObject& Button() { return World().Find("Menu")->GetTransform().Find("AR")->Owner(); }
  [[nodiscard]] bool ShowsToAR() { return Button().GetTransform().GetChild(0)->Owner().ActiveSelf(); }

  ar_test::FakeArKit::Script Kit;
};

TEST_P(ArMenuButtonTest, TheButtonIsOfferedAndFlipsOnlyWhereTheViewCanSwitch) {
  GameController& controller = Load();
  EXPECT_EQ(Button().ActiveSelf(), GetParam().Offered);
  World().Service<engine::RenderSettings>().Fog = true;
  Button().GetComponent<engine::ui::Button>()->OnClick.Raise();
  Step();
  EXPECT_EQ(World().Service<engine::ArTracker>().Enabled(), GetParam().Offered);
  EXPECT_EQ(ShowsToAR(), !GetParam().Offered) << "the button's look flips with the view, and only then";
  EXPECT_EQ(World().Service<engine::RenderSettings>().Fog, !GetParam().Offered);
  EXPECT_EQ(Save().GetARMode(), GetParam().Offered);
  const engine::Camera* ordinary = controller.MainCameraTransform->Owner().GetComponent<engine::Camera>();
  EXPECT_EQ(ordinary->Enabled(), !GetParam().Offered) << "the ordinary camera stays on without an AR camera";
  EXPECT_EQ(Log.Contains(NoARCamera), !GetParam().Offered);
  EXPECT_EQ(World().FindWithTag(GameController::SceneryTag) != nullptr, !GetParam().Offered)
      << "the floating scenery is hidden in AR only";
  Button().GetComponent<engine::ui::Button>()->OnClick.Raise();
  Step();
  EXPECT_NE(World().FindWithTag(GameController::SceneryTag), nullptr) << "back in the ordinary view";
}

INSTANTIATE_TEST_SUITE_P(Scenes, ArMenuButtonTest,
                         testing::Values(ArButtonCase{"WithAnARCamera", true, true},
                                         ArButtonCase{"WithoutAnARCamera", false, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace padvinder::level_test
