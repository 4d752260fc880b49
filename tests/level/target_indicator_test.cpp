/*
 * Checks the icon that points the player to a target, from its creation through placement and
 * fading to its removal. The fixture supplies the camera, and each test adds the canvas and an
 * indicator before stepping the world. The icon is made during the first Step, so templates and
 * targets are set before it and the icon is read after it. Positions are compared in screen pixels
 * and visibility through the image's fade alpha.
 */
#include "level/target_indicator.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/camera.h"
#include "platform/resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "support/case_name.h"
#include "support/world_fixture.h"

namespace padvinder {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// A main camera at the origin looking along +z at the 1280x720 headless screen, indicators with
// the game's icon template, and a main canvas at one pixel per unit.
class TargetIndicatorTest : public testing_support::WorldFixture {
 protected:
  TargetIndicatorTest() {
    GameObject& camera = World().CreateObject("Main Camera");
    camera.SetTag(engine::Camera::MainCameraTag);
    camera.AddComponent<engine::Camera>();
  }

  void AddMainCanvas() {
    auto& canvas = World().CreateObject(TargetIndicator::CanvasName).AddComponent<engine::ui::Canvas>();
    canvas.ScaleMode = engine::ui::CanvasScaleMode::ConstantPixelSize;
  }
  TargetIndicator& Indicator(Vector3 position, const std::string& name = "Door") {
    GameObject& o = World().CreateObject(name);
    o.GetTransform().SetPosition(position);
    auto& indicator = o.AddComponent<TargetIndicator>();
    indicator.IconTemplate = _content.LoadTemplate(TargetIndicator::DefaultIconTemplate);
    // Cleared so that the followed point is exactly the object's position, on which the expected
    // pixels are based.
    indicator.TargetOffset = Vector3::zero;
    return indicator;
  }
  // Needs an icon, so call it only after a Step that has made one.
  static Vector2 IconOnScreen(const TargetIndicator& indicator) {
    return indicator.Icon()->GetComponent<engine::ui::RectTransform>()->ScreenPosition();
  }
  static float IconAlpha(const TargetIndicator& indicator) {
    return indicator.Icon()->GetComponent<engine::ui::Image>()->FadeAlpha();
  }

 private:
  engine::Resources _content{testing_support::ProjectContent()};
};

TEST_F(TargetIndicatorTest, MakesATintedHiddenIconOnTheMainCanvas) {
  AddMainCanvas();
  TargetIndicator& indicator = Indicator({0, 0, 10});
  Step();
  ASSERT_NE(indicator.Icon(), nullptr);
  EXPECT_EQ(indicator.Icon()->Name(), "Door: OTI icon");
  EXPECT_EQ(indicator.Icon()->GetTransform().Parent()->Owner().Name(), "MainCanvas");
  EXPECT_EQ(indicator.Icon()->GetComponent<engine::ui::Image>()->Color, indicator.IndicatorColor);
  // The icon exists from the first Step although nobody asked to show it; until then it is merely
  // transparent, and so is its arrow.
  EXPECT_EQ(IconAlpha(indicator), 0);
  const auto* arrow = indicator.Icon()->GetTransform().GetChild(0)->Owner().GetComponent<engine::ui::Text>();
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->FadeAlpha(), 0);
  EXPECT_EQ(indicator.FollowedPosition(), Vector3(0, 0, 10));
}

TEST_F(TargetIndicatorTest, WithoutAnIconTemplateShowsNothingAndSaysSo) {
  AddMainCanvas();
  TargetIndicator& indicator = Indicator({0, 0, 10});
  indicator.IconTemplate = nullptr;  // and none in this world's content
  indicator.ShownIndicator(true);
  Step(10);
  EXPECT_EQ(indicator.Icon(), nullptr);
  EXPECT_TRUE(Log.Contains("[Indicator] No icon template for 'Door'"));
}

TEST_F(TargetIndicatorTest, MakesAMainCanvasWhenTheSceneHasNone) {
  TargetIndicator& indicator = Indicator({0, 0, 10});
  Step();
  ASSERT_NE(World().Find("MainCanvas"), nullptr);
  EXPECT_NE(World().Find("MainCanvas")->GetComponent<engine::ui::Canvas>(), nullptr);
  EXPECT_EQ(indicator.Icon()->GetTransform().Parent()->Owner().Name(), "MainCanvas");
}

struct PlacementCase {
  std::string Name;
  Vector3 Target;
  Vector2 Expected;  // screen pixels
};

class PlacementTest : public TargetIndicatorTest, public testing::WithParamInterface<PlacementCase> {};

// OnScreen: 1 / 10 = 0.1 of the depth, over a half width of 1.0264, is 62.4 pixels right of 640.
// Off screen, the icon stops 25 pixels from the edge. BehindAndAbove: the mirrored point is at
// (0.5, 0.067) of the screen, flipped (0.5, 0.933); dividing by the larger gives (0.536, 1), so x
// is 686 and y is held at 695.
TEST_P(PlacementTest, KeepsTheIconOnScreen) {
  AddMainCanvas();
  TargetIndicator& indicator = Indicator(GetParam().Target);
  indicator.ShownIndicator(true);
  Step();
  const Vector2 at = IconOnScreen(indicator);
  EXPECT_NEAR(at.x, GetParam().Expected.x, 0.5f);
  EXPECT_NEAR(at.y, GetParam().Expected.y, 0.5f);
}

// Half the view at distance 1: tan 30 degrees high, 16/9 of that wide.
INSTANTIATE_TEST_SUITE_P(
    Targets, PlacementTest,
    testing::Values(PlacementCase{"OnScreen", {1, 1, 10}, {640 + 640 * 0.1f / 1.0264f, 360 + 360 * 0.1f / 0.57735f}},
                    PlacementCase{"AheadOffToTheRight", {100, 0, 10}, {1280 - 25, 360}},
                    PlacementCase{"AheadOffToTheLowerLeft", {-100, -100, 10}, {25, 25}},
                    // Behind and above: the mirrored projection is low, flipped it goes to the top.
                    PlacementCase{"BehindAndAbove", {0, 5, -10}, {1280 * 0.5f / (0.5f + 0.25f / 0.57735f), 720 - 25}},
                    // Behind, both 1 - x and 1 - y are 0 or less: nothing to divide by.
                    PlacementCase{"BehindWithNothingToDivideBy", {-20, -20, -10}, {640, 360}}),
    testing_support::CaseName());

TEST_F(TargetIndicatorTest, FadesOutSixSecondsAfterItWasLastShown) {
  AddMainCanvas();
  TargetIndicator& indicator = Indicator({0, 0, 10});
  indicator.ShownIndicator(true);
  StepSeconds(0.5);
  EXPECT_EQ(IconAlpha(indicator), 1);
  StepSeconds(3.5);
  // Shown again at 4 s. At 7 s the first showing alone would have run out; at 10.3 s the second is
  // 6.3 s old, which leaves 0.3 s for the fade.
  indicator.ShownIndicator(true);
  StepSeconds(3);
  EXPECT_TRUE(indicator.Shown()) << "shown again at 4 s: the count restarted";
  EXPECT_EQ(IconAlpha(indicator), 1);
  StepSeconds(3.3);
  EXPECT_FALSE(indicator.Shown());
  EXPECT_EQ(IconAlpha(indicator), 0);
}

TEST_F(TargetIndicatorTest, AimedBeforeItsFirstFrameFollowsTheAimedPoint) {
  AddMainCanvas();
  TargetIndicator& indicator = Indicator({0, 0, 10}, "Drone");
  // Set before the first Step, which must not put the object's own position back. That position
  // would place the icon at x = 640 instead of at the right margin.
  indicator.SetTarget({100, 0, 10});
  indicator.ShownIndicator(true);
  Step();
  EXPECT_EQ(indicator.FollowedPosition(), Vector3(100, 0, 10));
  EXPECT_NEAR(IconOnScreen(indicator).x, 1280 - 25, 0.5f);
}

TEST_F(TargetIndicatorTest, IconGoesWithItsObject) {
  AddMainCanvas();
  TargetIndicator& indicator = Indicator({0, 0, 10});
  indicator.ShownIndicator(true);
  Step(30);
  const engine::Ref<GameObject> icon = indicator.Icon();
  indicator.GetGameObject().SetActive(false);
  // Read with no Step in between, so deactivating must itself hide the icon. The icon hangs under
  // the canvas and is not switched off along with its object.
  EXPECT_EQ(icon->GetComponent<engine::ui::Image>()->FadeAlpha(), 0) << "not left frozen on screen";
  World().Destroy(&indicator.GetGameObject());
  // The destruction is looked at after a Step. The Ref turns false once the icon is gone, which
  // being under the canvas needs the indicator to remove it.
  Step();
  EXPECT_FALSE(icon);
}

}  // namespace
}  // namespace padvinder
