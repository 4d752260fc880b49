// The UI pieces of the menus: 2D touch areas apart from the event system, turned elements and 3D
// objects kept on an element's screen point.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/scripted_input.h"
#include "platform/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/collider_2d.h"
#include "platform/ui/collider_2d_system.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/world_anchor.h"
#include "support/world_fixture.h"

using engine::GameObject;
using engine::Vector2;
using namespace engine::ui;

namespace {

// Gives the tests an 800 by 600 screen with a canvas at one pixel per unit, so element sizes and
// screen distances are the same numbers. Touches come from a script, and the areas write what they
// receive into Events as text.
class UiColliderTest : public testing_support::WorldFixture {
 protected:
  UiColliderTest() {
    World().Service<engine::Screen>().SetSize(800, 600);
    // The input service takes ownership of the source. Script merely points at it, so it is valid
    // as long as that source stays installed.
    Script = &World().Service<engine::Input>().SetSource(std::make_unique<engine::ScriptedInput>());
    auto& canvas = World().CreateObject("Canvas").AddComponent<Canvas>();
    canvas.ScaleMode = CanvasScaleMode::ConstantPixelSize;
    Root = &canvas.GetGameObject();
  }
  // A 200 by 200 element centred at `centre` (screen pixels), with a collider.
  Collider2D& Area(Vector2 centre, bool circle = false) {
    GameObject& object = World().CreateObject("Area", &Root->GetTransform());
    auto& rect = object.AddComponent<RectTransform>();
    rect.SizeDelta = {200, 200};
    // A fresh RectTransform is anchored at the middle of its parent, here (400, 300), so the
    // offset from there is what has to be stored.
    rect.AnchoredPosition = centre - Vector2(400, 300);
    auto& collider = object.AddComponent<Collider2D>();
    collider.Circle = circle;
    collider.OnPress.Subscribe([this](const PointerEvent& e) { Events.push_back("press " + At(e)); }, &collider);
    collider.OnDrag.Subscribe([this](const PointerEvent& e) { Events.push_back("drag " + At(e)); }, &collider);
    collider.OnRelease.Subscribe([this](const PointerEvent& e) { Events.push_back("release " + At(e)); }, &collider);
    return collider;
  }
  // Cuts the coordinates down to whole pixels, so that events can be compared as plain strings.
  static std::string At(const PointerEvent& e) {
    return std::to_string(static_cast<int>(e.Position.x)) + "," + std::to_string(static_cast<int>(e.Position.y));
  }

  engine::ScriptedInput* Script = nullptr;
  GameObject* Root = nullptr;
  std::vector<std::string> Events;
};

TEST_F(UiColliderTest, AFingerOnTheAreaIsPressedDraggedAndReleasedWhereverItLifts) {
  Area({400, 300});
  // The area ends at x = 500, so the finger lifts 200 pixels beyond it. The moves in between are
  // tested by their "drag " prefix alone, which leaves their exact positions open.
  Script->Drag({400, 300}, {700, 300}, 3);
  Step(6);
  ASSERT_GE(Events.size(), 3U);
  EXPECT_EQ(Events.front(), "press 400,300");
  EXPECT_EQ(Events[1].rfind("drag ", 0), 0U);
  EXPECT_EQ(Events.back(), "release 700,300") << "the release goes to the pressed area, off it too";
}

TEST_F(UiColliderTest, AreasTakeTouchesWhileTheEventSystemIsOffButNotWhileThemselvesOff) {
  Collider2D& area = Area({400, 300});
  World().Service<EventSystem>().SetEnabled(false);
  Script->Tap({400, 300});
  // A tap fills two frames, the press and the release, so three steps play it to its end.
  Step(3);
  EXPECT_EQ(Events, (std::vector<std::string>{"press 400,300", "release 400,300"}));
  Events.clear();
  area.SetEnabled(false);
  Script->Tap({400, 300});
  Step(3);
  EXPECT_TRUE(Events.empty());
}

TEST_F(UiColliderTest, ACircleAreaLeavesItsCornersAndTheLastEnabledAreaWins) {
  const Collider2D& circle = Area({400, 300}, true);
  // The radius is 100. This point lies 95 from the centre, the next one about 134, although both
  // are inside the 200 by 200 square.
  EXPECT_TRUE(circle.Contains({400, 395}));
  EXPECT_FALSE(circle.Contains({495, 395})) << "a corner of the square";
  const Collider2D& later = Area({450, 300});
  // The point is inside both areas, 20 from the centre of the circle and 30 from that of the
  // square, so the order of enabling decides.
  EXPECT_EQ(World().Service<Collider2DSystem>().HitAt({420, 300}), &later);
}

TEST_F(UiColliderTest, ATurnedElementTurnsItsChildrenAboutItsPivot) {
  GameObject& wheel = World().CreateObject("Wheel", &Root->GetTransform());
  wheel.AddComponent<RectTransform>().SizeDelta = {200, 200};
  GameObject& dot = World().CreateObject("Dot", &wheel.GetTransform());
  auto& rect = dot.AddComponent<RectTransform>();
  rect.SizeDelta = {20, 20};
  rect.AnchoredPosition = {100, 0};
  // Unturned, the dot stands at (500, 300). A quarter turn about the pivot at (400, 300) carries
  // its offset (100, 0) to (0, 100), which is (400, 400) on the screen.
  wheel.GetTransform().SetLocalEulerAngles({0, 0, 90});
  EXPECT_NEAR(rect.ScreenPosition().x, 400, 1e-3f);
  EXPECT_NEAR(rect.ScreenPosition().y, 400, 1e-3f) << "a quarter turn counter-clockwise";
  EXPECT_NEAR(RectTransform::ScreenAngleOf(dot), 90, 1e-3f);
  // The target is (-100, 0) from the pivot on the screen. Turned back by 90 degrees, that is (0,
  // 100) in the wheel's own space.
  rect.SetScreenPosition({300, 300});
  EXPECT_NEAR(rect.AnchoredPosition.x, 0, 1e-3f);
  EXPECT_NEAR(rect.AnchoredPosition.y, 100, 1e-3f) << "placing works in the turned space";
}

TEST_F(UiColliderTest, AnAnchoredObjectStandsOnTheElementsScreenPoint) {
  auto& camera = World().CreateObject("Camera").AddComponent<engine::Camera>();
  camera.GetGameObject().SetTag(engine::Camera::MainCameraTag);
  GameObject& element = World().CreateObject("Spot", &Root->GetTransform());
  auto& rect = element.AddComponent<RectTransform>();
  rect.AnchoredPosition = {200, -100};
  auto& anchor = World().CreateObject("Globe").AddComponent<WorldAnchor>();
  anchor.Element = &rect;
  anchor.Depth = 10;
  Step(2);
  // Projects the object back through the camera. The element's offset (200, -100) from the screen
  // middle gives (600, 200), and z must return the distance asked for in Depth.
  const engine::Vector3 seen = camera.WorldToScreenPoint(anchor.GetTransform().Position());
  EXPECT_NEAR(seen.x, 600, 0.5f);
  EXPECT_NEAR(seen.y, 200, 0.5f);
  EXPECT_NEAR(seen.z, 10, 1e-3f);
}

}  // namespace
