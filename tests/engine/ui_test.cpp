/*
 * Checks the UI from layout to typed text: where elements land on the screen, which graphic a
 * touch hits, how presses become clicks, drags and edits, and how fades, group alpha and markup
 * shape what is drawn. Small builders put canvases and elements into a fresh world at known pixel
 * rectangles. Touch tests queue gestures on a scripted input source and let Play step the world
 * until the script is done, after which callbacks and probes have recorded the result. Tables of
 * cases drive the layout, hit, press, fade and markup checks. Unless a test resizes it, the screen
 * is 1280x720.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/screen.h"
#include "platform/scripted_input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_registry.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_components.h"
#include "support/world_fixture.h"

using engine::Color;
using engine::GameObject;
using engine::Json;
using engine::Key;
using engine::ScriptedInput;
using engine::Vector2;
using engine::World;
using namespace engine::ui;
using testing::ElementsAre;

namespace {

// An element covering `rect` (screen pixels under a canvas at one pixel per unit and parents at
// their lower-left corners), with an image unless told otherwise.
GameObject& Element(GameObject& parent, const std::string& name, Rect rect, bool image = true) {
  GameObject& o = parent.GetWorld().CreateObject(name, &parent.GetTransform());
  auto& rt = o.AddComponent<RectTransform>();
  // With both anchors on one point the parent's size has no influence, so SizeDelta is the
  // element's size itself and AnchoredPosition its lower-left corner.
  rt.AnchorMin = rt.AnchorMax = rt.Pivot = Vector2(0, 0);
  rt.AnchoredPosition = rect.Min;
  rt.SizeDelta = rect.Size();
  if (image) o.AddComponent<Image>();
  return o;
}

// The constant pixel size keeps one unit equal to one pixel, which is what lets the tests give
// rectangles and touch points in the same numbers.
GameObject& MakeCanvas(World& world, const std::string& name, int sortingOrder = 0) {
  GameObject& o = world.CreateObject(name);
  auto& canvas = o.AddComponent<Canvas>();
  canvas.ScaleMode = CanvasScaleMode::ConstantPixelSize;
  canvas.SortingOrder = sortingOrder;
  return o;
}

// Takes a corner and a size, where Rect itself holds two corners: Box(590, 335, 100, 50) runs from
// (590, 335) to (690, 385).
Rect Box(float x, float y, float width, float height) { return {{x, y}, {x + width, y + height}}; }

// --- layout ---

struct LayoutCase {
  const char* Name;
  // Builds the UI on the 1280x720 screen and returns the element to measure.
  std::function<GameObject&(World&)> Build;
  Rect Expected;
};

// Looks the component up without a null check, so the object must have a RectTransform.
RectTransform& Rt(GameObject& o) { return *o.GetComponent<RectTransform>(); }

// Builds on Element and then moves anchors and pivot to the middle, so the element sits centred in
// its parent. The size may be negative: once a caller spreads the anchors, SizeDelta counts as a
// difference from the parent's size.
GameObject& Centred(GameObject& parent, Vector2 size) {
  GameObject& o = Element(parent, "e", Box(0, 0, size.x, size.y));
  Rt(o).AnchorMin = Rt(o).AnchorMax = Rt(o).Pivot = Vector2(0.5f, 0.5f);
  Rt(o).AnchoredPosition = Vector2::zero;
  return o;
}

// A match of 0 scales by screen width over reference width, 1 by the heights, and values between
// blend the two.
GameObject& ScaledCanvas(World& world, Vector2 reference, float match) {
  GameObject& o = MakeCanvas(world, "Scaled");
  auto& canvas = *o.GetComponent<Canvas>();
  canvas.ScaleMode = CanvasScaleMode::ScaleWithScreenSize;
  canvas.ReferenceResolution = reference;
  canvas.MatchWidthOrHeight = match;
  return o;
}

class UiLayoutTest : public testing_support::WorldFixture, public testing::WithParamInterface<LayoutCase> {};

// Builds the case in its own world and measures at once, without a Step, so layout has to be
// computed when it is asked for. The tolerance absorbs rounding from scales such as 2/3.
TEST_P(UiLayoutTest, ElementLandsOnItsScreenRectangle) {
  const Rect r = RectTransform::ScreenRectOf(GetParam().Build(World()));
  const Rect& e = GetParam().Expected;
  EXPECT_NEAR(r.Min.x, e.Min.x, 1e-3);
  EXPECT_NEAR(r.Min.y, e.Min.y, 1e-3);
  EXPECT_NEAR(r.Max.x, e.Max.x, 1e-3);
  EXPECT_NEAR(r.Max.y, e.Max.y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UiLayoutTest,
    testing::Values(LayoutCase{"CentredOnTheCanvas",
                               [](World& w) -> GameObject& {
                                 // (1280 - 100) / 2 = 590 and (720 - 50) / 2 = 335.
                                 return Centred(MakeCanvas(w, "c"), {100, 50});
                               },
                               Box(590, 335, 100, 50)},
                    LayoutCase{"StretchedWithAMargin",
                               [](World& w) -> GameObject& {
                                 // Once stretched over the canvas, the size is the parent's plus
                                 // the delta: 1280 - 20 = 1260 and 720 - 20 = 700. The centred
                                 // pivot splits the missing 20 into a margin of 10 on each side.
                                 GameObject& o = Centred(MakeCanvas(w, "c"), {-20, -20});
                                 Rt(o).AnchorMin = {0, 0};
                                 Rt(o).AnchorMax = {1, 1};
                                 return o;
                               },
                               Box(10, 10, 1260, 700)},
                    LayoutCase{"PinnedToTheTopRightCorner",
                               [](World& w) -> GameObject& {
                                 // The pivot is the element's own top right corner, held 10 pixels
                                 // inside the canvas corner: 1280 - 10 - 100 = 1170 and 720 - 10 -
                                 // 100 = 610.
                                 GameObject& o = Centred(MakeCanvas(w, "c"), {100, 100});
                                 Rt(o).AnchorMin = Rt(o).AnchorMax = Rt(o).Pivot = Vector2(1, 1);
                                 Rt(o).AnchoredPosition = {-10, -10};
                                 return o;
                               },
                               Box(1170, 610, 100, 100)},
                    LayoutCase{"CanvasMatchingTheWidthOfItsReference",
                               [](World& w) -> GameObject& {
                                 // The scale is 1280 / 1920 = 2/3, so 300 by 150 units become 200
                                 // by 100 pixels. The height of the reference plays no part at
                                 // match 0.
                                 return Centred(ScaledCanvas(w, {1920, 1080}, 0), {300, 150});
                               },
                               Box(540, 310, 200, 100)},
                    // Twice as wide in width and half in height: the logarithmic middle is a scale of 1.
                    LayoutCase{"CanvasBlendingWidthAndHeight",
                               [](World& w) -> GameObject& {
                                 // The factors are 2 and 0.5, and their geometric mean is 1. A
                                 // plain average would be 1.25 and make the element 125 pixels
                                 // wide.
                                 return Centred(ScaledCanvas(w, {640, 1440}, 0.5f), {100, 100});
                               },
                               Box(590, 310, 100, 100)},
                    LayoutCase{"ChildOfAScaledParent",
                               [](World& w) -> GameObject& {
                                 // The parent scales about its lower-left pivot and covers (100,
                                 // 100) to (300, 200) on the screen. The child, pinned to its top
                                 // right corner, shrinks to 50 by 50 and so starts at (250, 150).
                                 GameObject& parent = Element(MakeCanvas(w, "c"), "p", Box(100, 100, 400, 200));
                                 parent.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
                                 GameObject& child = Element(parent, "child", Box(0, 0, 100, 100));
                                 Rt(child).AnchorMin = Rt(child).AnchorMax = Rt(child).Pivot = Vector2(1, 1);
                                 Rt(child).AnchoredPosition = Vector2::zero;
                                 return child;
                               },
                               Box(250, 150, 50, 50)},
                    LayoutCase{"ObjectWithoutRectTransformPassesItsParentsRectangleOn",
                               [](World& w) -> GameObject& {
                                 // The object in between has no rectangle of its own. The
                                 // stretched child with no size delta must therefore fill the
                                 // whole canvas, as if it were the canvas's direct child.
                                 GameObject& plain = w.CreateObject("plain", &MakeCanvas(w, "c").GetTransform());
                                 GameObject& o = Centred(plain, Vector2::zero);
                                 Rt(o).AnchorMin = {0, 0};
                                 Rt(o).AnchorMax = {1, 1};
                                 return o;
                               },
                               Box(0, 0, 1280, 720)},
                    LayoutCase{
                        "OutsideACanvasOnePixelPerUnit",
                        [](World& w) -> GameObject& { return Element(w.CreateObject("root"), "e", Box(5, 5, 10, 10)); },
                        Box(5, 5, 10, 10)}),
    [](const auto& info) { return std::string(info.param.Name); });

class UiTest : public testing_support::WorldFixture {
 protected:
  // The input service owns the source, and this is a reference into it. Gestures called on it
  // queue up one after another, so calls can be chained or added between two runs of Play.
  ScriptedInput& script = World().Service<engine::Input>().SetSource(std::make_unique<ScriptedInput>());
  EventSystem& events = World().Service<EventSystem>();

  // Steps until the queued gestures are used up. With nothing queued it does not step at all, so a
  // test that needs an idle frame has to queue a Wait.
  void Play() {
    while (!script.Done()) Step();
  }
};

TEST_F(UiTest, ScreenPositionCanBeSetThroughScaledParents) {
  GameObject& parent = Element(MakeCanvas(World(), "c"), "p", Box(100, 100, 400, 200));
  parent.GetTransform().SetLocalScale({0.5f, 2, 1});
  GameObject& child = Element(parent, "child", Box(10, 10, 20, 20));
  Rt(child).SetScreenPosition({400, 300});
  EXPECT_EQ(Rt(child).ScreenPosition(), Vector2(400, 300));
  // Undoes the parent's origin and scale on each axis: (400 - 100) / 0.5 = 600 and (300 - 100) / 2
  // = 100. Unequal scales show up an axis that was mixed up.
  EXPECT_EQ(Rt(child).AnchoredPosition, Vector2(600, 100));
  EXPECT_EQ(Rt(child).LocalRect().Size(), Vector2(20, 20));
}

TEST_F(UiTest, CanvasScaleFollowsTheScreen) {
  auto& canvas = *ScaledCanvas(World(), {1920, 1080}, 1).GetComponent<Canvas>();
  EXPECT_FLOAT_EQ(canvas.Scale(), 720.0f / 1080.0f);
  // Scale is read again without a Step in between, so it must follow the screen's current size:
  // 1080 / 1080 = 1. Size is in canvas units, which equal pixels at that scale.
  World().Service<engine::Screen>().SetSize(2160, 1080);
  EXPECT_FLOAT_EQ(canvas.Scale(), 1.0f);
  EXPECT_EQ(canvas.Size(), Vector2(2160, 1080));
}

// --- hit testing ---

struct HitCase {
  const char* Name;
  // May be empty, in which case the layout is tested as built.
  std::function<void(World&)> Change;  // applied to the layout below
  Vector2 Point;
  const char* Hit;  // "" for nothing
};

// Canvas "Top" (sorting order 1, made first) holds Overlay over (300, 300)-(400, 400). Canvas
// "Base" (order 0) holds Back (0, 0)-(400, 400) with its child Corner (50, 50)-(100, 100), then
// Front (100, 100)-(300, 300) as a later sibling.
void BuildHitLayout(World& world) {
  // Top is made before Base, so its place in front can come from the sorting order alone and not
  // from creation order.
  Element(MakeCanvas(world, "Top", 1), "Overlay", Box(300, 300, 100, 100));
  GameObject& base = MakeCanvas(world, "Base");
  GameObject& back = Element(base, "Back", Box(0, 0, 400, 400));
  Element(back, "Corner", Box(50, 50, 50, 50));
  Element(base, "Front", Box(100, 100, 200, 200));
}

class UiHitTest : public UiTest, public testing::WithParamInterface<HitCase> {};

// Asks the event system directly, without a touch or a Step, so a change made to the layout has to
// count at once. A miss is turned into an empty name to compare with the table.
TEST_P(UiHitTest, TopMostElementThatTakesTouchesIsHit) {
  BuildHitLayout(World());
  if (GetParam().Change) GetParam().Change(World());
  const Graphic* hit = events.RaycastAt(GetParam().Point);
  EXPECT_EQ(hit != nullptr ? hit->GetGameObject().Name() : "", GetParam().Hit);
}

// The path must name an existing object with a graphic, as neither lookup is checked.
Graphic& GraphicOf(World& w, const char* path) { return *w.Find(path)->GetComponent<Graphic>(); }

INSTANTIATE_TEST_SUITE_P(
    Cases, UiHitTest,
    testing::Values(
        HitCase{"LaterSiblingOnTop", nullptr, {150, 150}, "Front"},
        HitCase{"ChildOverItsParent", nullptr, {60, 60}, "Corner"},
        HitCase{"HigherSortingOrderOnTop", nullptr, {350, 350}, "Overlay"},
        HitCase{"EdgeCounts", nullptr, {400, 0}, "Back"}, HitCase{"Nothing", nullptr, {1000, 600}, ""},
        HitCase{"NotARaycastTarget",
                [](World& w) { GraphicOf(w, "Base/Front").RaycastTarget = false; },
                {150, 150},
                "Back"},
        HitCase{"GroupLettingTouchesThrough",
                [](World& w) { w.Find("Top")->AddComponent<CanvasGroup>().BlocksRaycasts = false; },
                {350, 350},
                "Back"},
        HitCase{"TransparentGroupStillBlocks",
                [](World& w) { w.Find("Top")->AddComponent<CanvasGroup>().Alpha = 0; },
                {350, 350},
                "Overlay"},
        HitCase{"DisabledGroupHasNoEffect",
                [](World& w) {
                  // Blocking is switched off before the group itself is disabled. If a disabled
                  // group still counted, the touch would fall through to Back.
                  auto& group = w.Find("Top")->AddComponent<CanvasGroup>();
                  group.BlocksRaycasts = false;
                  group.SetEnabled(false);
                },
                {350, 350},
                "Overlay"},
        HitCase{"InactiveChild", [](World& w) { w.Find("Base/Back/Corner")->SetActive(false); }, {60, 60}, "Back"},
        HitCase{"DisabledGraphic", [](World& w) { GraphicOf(w, "Base/Front").SetEnabled(false); }, {150, 150}, "Back"},
        HitCase{"DisabledCanvasHidesAll",
                [](World& w) { w.Find("Base")->GetComponent<Canvas>()->SetEnabled(false); },
                {10, 10},
                ""},
        HitCase{"SortingOrderChanged",
                [](World& w) { w.Find("Top")->GetComponent<Canvas>()->SortingOrder = -1; },
                {350, 350},
                "Back"},
        HitCase{"ScaledToNothing",
                [](World& w) { w.Find("Base/Front")->GetTransform().SetLocalScale(engine::Vector3::zero); },
                {150, 150},
                "Back"}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- pointer events ---

// Notes in its Update whether the primary pointer is over the UI, as world tap handling does.
class OverProbe : public engine::Component {
 public:
  // Holds one entry per frame with at least one touch. Frames without touches leave no trace, so
  // its length is also the number of touched frames.
  std::vector<bool> Seen;

 protected:
  // Runs as an ordinary component update. The expected values therefore also show that the event
  // system has handled the frame's touches before components ask about them.
  void Update() override {
    if (GetWorld().Service<engine::Input>().TouchCount() > 0) {
      Seen.push_back(GetWorld().Service<EventSystem>().IsPointerOverGameObject());
    }
  }
};

// Adds a button over (100, 100) to (300, 200), a group on its canvas and a probe outside the UI.
// Clicks are kept as frame numbers, so tests can check when they came as well as how many there
// were.
class UiButtonTest : public UiTest {
 protected:
  UiButtonTest() {
    GameObject& canvas = MakeCanvas(World(), "Menu");
    GameObject& o = Element(canvas, "Play", Box(100, 100, 200, 100));
    button = &o.AddComponent<Button>();
    button->OnClick.Subscribe([this] { clicks.push_back(World().Time().FrameCount()); });
    group = &canvas.AddComponent<CanvasGroup>();
    probe = &World().CreateObject("Level").AddComponent<OverProbe>();
  }

  Button* button;
  CanvasGroup* group;
  OverProbe* probe;
  std::vector<std::int64_t> clicks;
};

TEST_F(UiButtonTest, TapClicksInTheFrameTheFingerLiftsAndTheWorldSeesTheUiTookIt) {
  // The two waits use frames 1 and 2. The finger goes down in 3 and lifts in 4, so the click
  // belongs to frame 4.
  script.Wait(2).Tap({150, 150});
  Play();
  EXPECT_THAT(clicks, ElementsAre(4));
  EXPECT_THAT(probe->Seen, ElementsAre(true, true)) << "over the UI in the Began and the Ended frame";
}

// Clicks and Over are separate on purpose: a touch may be over the UI, and so kept from the world,
// without causing a click.
struct PressCase {
  const char* Name;
  std::function<void(ScriptedInput&)> Gesture;
  std::function<void(Button&, CanvasGroup&)> Setup;
  int Clicks;
  std::vector<bool> Over;
};

class UiPressTest : public UiButtonTest, public testing::WithParamInterface<PressCase> {};

TEST_P(UiPressTest, ClickNeedsTheReleaseOnTheButtonAndAnInteractableButton) {
  // Setup changes the button or the group before the first frame of the gesture, so the press
  // already meets the changed state.
  if (GetParam().Setup) GetParam().Setup(*button, *group);
  GetParam().Gesture(script);
  Play();
  EXPECT_EQ(static_cast<int>(clicks.size()), GetParam().Clicks);
  EXPECT_EQ(probe->Seen, GetParam().Over);
}

INSTANTIATE_TEST_SUITE_P(Cases, UiPressTest,
                         testing::Values(PressCase{"DragWithinTheButton",
                                                   [](ScriptedInput& s) {
                                                     // A drag in 2 moves makes 4 touched frames: the
                                                     // press, two moves and the lift. Its end (290, 190)
                                                     // is still just inside the button.
                                                     s.Drag({110, 110}, {290, 190}, 2);
                                                   },
                                                   nullptr,
                                                   1,
                                                   {true, true, true, true}},
                                         PressCase{"DraggedOffBeforeRelease",
                                                   [](ScriptedInput& s) {
                                                     // The first move already reaches x = 375, past the
                                                     // button's right edge at 300, so only the press
                                                     // frame is over it.
                                                     s.Drag({150, 150}, {600, 150}, 2);
                                                   },
                                                   nullptr,
                                                   0,
                                                   {true, false, false, false}},
                                         PressCase{"PressedElsewhereReleasedOnIt",
                                                   [](ScriptedInput& s) {
                                                     // The finger is over the button from its single move
                                                     // on, but the press did not start there, so the lift
                                                     // makes no click.
                                                     s.Drag({600, 150}, {150, 150}, 1);
                                                   },
                                                   nullptr,
                                                   0,
                                                   {false, true, true}},
                                         PressCase{"Cancelled",
                                                   [](ScriptedInput& s) {
                                                     // One held frame and then the cancel, which ends the
                                                     // touch on the button but does not count as a
                                                     // release.
                                                     s.Cancel({150, 150}, 1);
                                                   },
                                                   nullptr,
                                                   0,
                                                   {true, true}},
                                         PressCase{"NotInteractable",
                                                   [](ScriptedInput& s) {
                                                     // A button that cannot be used still takes the
                                                     // touch: no click, yet both frames count as over the
                                                     // UI, so the world does not react to the tap.
                                                     s.Tap({150, 150});
                                                   },
                                                   [](Button& b, CanvasGroup&) { b.Interactable = false; },
                                                   0,
                                                   {true, true}},
                                         PressCase{"GroupNotInteractable",
                                                   [](ScriptedInput& s) {
                                                     s.Tap({150, 150});
                                                   },
                                                   [](Button&, CanvasGroup& g) { g.Interactable = false; },
                                                   0,
                                                   {true, true}},
                                         PressCase{"GroupLetsTouchesThrough",
                                                   [](ScriptedInput& s) {
                                                     // With the group out of the way the touch meets
                                                     // nothing, so the world may have it. Compare the
                                                     // case above, where the group is merely not
                                                     // interactable.
                                                     s.Tap({150, 150});
                                                   },
                                                   [](Button&, CanvasGroup& g) { g.BlocksRaycasts = false; },
                                                   0,
                                                   {false, false}},
                                         PressCase{"TwoFingersEachPressIt",
                                                   [](ScriptedInput& s) {
                                                     // Presses are kept per finger, so two lifts on the
                                                     // same button in one frame make two clicks.
                                                     s.TwoFingers({120, 120}, {280, 180}, 1);
                                                   },
                                                   nullptr,
                                                   2,
                                                   {true, true}}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The button's picture in each frame of a gesture: the pressed one while a finger holds it and is
// on it.
struct PressedLookCase {
  const char* Name;
  std::function<void(ScriptedInput&)> Gesture;
  std::function<void(Button&)> Setup;
  std::vector<bool> Pressed;  // per frame, from the first
};

// Gives the button a normal and a pressed picture. Setup runs after this constructor, so a case
// can still take the pressed picture away again.
class UiPressedLookTest : public UiButtonTest, public testing::WithParamInterface<PressedLookCase> {
 protected:
  UiPressedLookTest() {
    image = button->GetComponent<Image>();
    image->Sprite = "Textures/UI/Button";
    button->PressedSprite = "Textures/UI/ButtonPressed";
  }

  // Plays the gesture and one frame more, noting in each frame whether the pressed picture shows.
  std::vector<bool> PressedFrames() {
    std::vector<bool> pressed;
    // Queued behind the gesture, this extra frame shows whether the normal picture stays after the
    // finger has gone. It explains why the expected lists are one longer than the gesture.
    script.Wait(1);
    while (!script.Done()) {
      Step();
      // The flag and the picture must agree in each frame, also without a pressed sprite, where
      // both have to stay off while the finger holds.
      EXPECT_EQ(button->ShowsPressed(), image->Sprite == "Textures/UI/ButtonPressed");
      EXPECT_TRUE(image->Sprite == "Textures/UI/Button" || image->Sprite == "Textures/UI/ButtonPressed")
          << image->Sprite;
      pressed.push_back(image->Sprite == "Textures/UI/ButtonPressed");
    }
    return pressed;
  }

  Image* image;
};

TEST_P(UiPressedLookTest, PressedPictureShowsWhileAFingerHoldsTheButton) {
  if (GetParam().Setup) GetParam().Setup(*button);
  GetParam().Gesture(script);
  EXPECT_EQ(PressedFrames(), GetParam().Pressed);
}

INSTANTIATE_TEST_SUITE_P(Cases, UiPressedLookTest,
                         testing::Values(PressedLookCase{"HeldThenLifted",
                                                         [](ScriptedInput& s) {
                                                           // Two held frames, then the lift, which already
                                                           // shows the normal picture, then the extra frame.
                                                           s.Hold({150, 150}, 2);
                                                         },
                                                         nullptr,
                                                         {true, true, false, false}},
                                         PressedLookCase{"DraggedWithin",
                                                         [](ScriptedInput& s) {
                                                           s.Drag({110, 110}, {290, 190}, 2);
                                                         },
                                                         nullptr,
                                                         {true, true, true, false, false}},
                                         PressedLookCase{"DraggedOff",
                                                         [](ScriptedInput& s) {
                                                           // The first move takes the finger to x = 350, beyond
                                                           // the edge at 300, and the picture changes back in
                                                           // that very frame although the finger is still down.
                                                           s.Drag({150, 150}, {550, 150}, 2);
                                                         },
                                                         nullptr,
                                                         {true, false, false, false, false}},
                                         PressedLookCase{"PressedElsewhereDraggedOn",
                                                         [](ScriptedInput& s) {
                                                           // A finger that slides onto the button did not press
                                                           // it, so the picture never changes.
                                                           s.Drag({600, 150}, {150, 150}, 1);
                                                         },
                                                         nullptr,
                                                         {false, false, false, false}},
                                         PressedLookCase{"Cancelled",
                                                         [](ScriptedInput& s) {
                                                           s.Cancel({150, 150}, 1);
                                                         },
                                                         nullptr,
                                                         {true, false, false}},
                                         PressedLookCase{"NotInteractable",
                                                         [](ScriptedInput& s) {
                                                           s.Hold({150, 150}, 2);
                                                         },
                                                         [](Button& b) { b.Interactable = false; },
                                                         {false, false, false, false}},
                                         PressedLookCase{"NoPressedPicture",
                                                         [](ScriptedInput& s) {
                                                           // The finger does hold the button here, but without
                                                           // a second sprite the normal one has to remain, not
                                                           // an empty name.
                                                           s.Hold({150, 150}, 2);
                                                         },
                                                         [](Button& b) { b.PressedSprite.clear(); },
                                                         {false, false, false, false}},
                                         PressedLookCase{"TwoFingers",
                                                         [](ScriptedInput& s) {
                                                           s.TwoFingers({120, 120}, {280, 180}, 1);
                                                         },
                                                         nullptr,
                                                         {true, false, false}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(UiPressedLookTest, SwitchedOffWhileHeldItShowsItsPictureAgainAndAClickKeepsThePictureItSets) {
  script.Hold({150, 150}, 3);
  Step();
  ASSERT_EQ(image->Sprite, "Textures/UI/ButtonPressed");
  // Read back without a Step, so deactivation itself must restore the picture. Otherwise the
  // button would come back looking pressed with no press to end it.
  button->GetGameObject().SetActive(false);
  EXPECT_EQ(image->Sprite, "Textures/UI/Button");
  button->GetGameObject().SetActive(true);
  Play();
  EXPECT_EQ(image->Sprite, "Textures/UI/Button");

  // The handler changes the picture during the release. The button has to put its normal sprite
  // back before the click runs, or it would overwrite what the handler chose.
  button->OnClick.Subscribe([this] { image->Sprite = "Textures/UI/Mute"; });
  script.Tap({150, 150});
  Play();
  EXPECT_EQ(image->Sprite, "Textures/UI/Mute") << "the picture a click sets stays";
}

TEST_F(UiButtonTest, TouchOnALabelReachesTheButtonAbove) {
  // The label has no image, so its text is the graphic that is hit. It carries no button either,
  // and the press has to climb to the parent to find one.
  GameObject& label = Element(button->GetGameObject(), "Label", Box(0, 0, 50, 50), false);
  label.AddComponent<Text>().SetText("Spelen");
  script.Tap({110, 110});
  Play();
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(UiButtonTest, SecondFingerIsOverTheUiOnItsOwn) {
  // One finger is on the button and the other on empty screen, so the answer for each index must
  // come from that finger's own position. An unknown index gives false.
  script.TwoFingers({150, 150}, {900, 500}, 1);
  Step();
  EXPECT_TRUE(events.IsPointerOverGameObject(0));
  EXPECT_FALSE(events.IsPointerOverGameObject(1));
  EXPECT_FALSE(events.IsPointerOverGameObject(7)) << "no such finger";
}

TEST_F(UiButtonTest, DisabledEventSystemTakesNoTouchesAndDropsThePressUnderWay) {
  script.Hold({150, 150}, 3);
  Step();
  // The finger is already down and stays down. The system misses one frame, comes back while the
  // hold goes on and sees the lift on the button, which still must not click.
  events.SetEnabled(false);
  Step();
  EXPECT_FALSE(events.IsPointerOverGameObject());
  events.SetEnabled(true);
  Play();
  EXPECT_TRUE(clicks.empty()) << "the press was dropped";
  // This tap is played with the system off from start to end, unlike the hold above.
  script.Tap({150, 150});
  events.SetEnabled(false);
  Play();
  EXPECT_TRUE(clicks.empty());
}

using UiWorldTest = testing_support::WorldFixture;

TEST_F(UiWorldTest, SceneLoadEnablesTheEventSystemAgain) {
  Content().Write("build.json", R"({"scenes": ["Menu"]})");
  Content().Write("Scenes/Menu.json", R"({"objects": []})");
  ResetWorld();
  // Fetched after ResetWorld, so that it belongs to the world that loads the scene. The content is
  // written before the reset for the same reason: the new world starts with it in place.
  auto& system = World().Service<EventSystem>();
  system.SetEnabled(false);
  World().LoadScene("Menu");
  // The load is only requested above. The step lets it take place, and with it the enabling.
  Step();
  EXPECT_TRUE(system.Enabled());
}

TEST_F(UiButtonTest, PressSelectsAControlAndPressingAnythingElseClearsIt) {
  script.Tap({150, 150});
  Play();
  EXPECT_EQ(events.CurrentSelectedGameObject(), &button->GetGameObject());
  // Nothing lies under this point, so a press on empty screen clears the selection too. That also
  // leaves it empty for the last part, which must not select the disabled button.
  script.Tap({900, 600});
  Play();
  EXPECT_EQ(events.CurrentSelectedGameObject(), nullptr);
  button->Interactable = false;
  script.Tap({150, 150});
  Play();
  EXPECT_EQ(events.CurrentSelectedGameObject(), nullptr) << "only an interactable control is selected";
}

TEST_F(UiTest, ToggleFlipsOnAClickAndTellsEveryChange) {
  auto& toggle = Element(MakeCanvas(World(), "c"), "Invert", Box(0, 0, 50, 50)).AddComponent<Toggle>();
  std::vector<bool> changes;
  toggle.OnValueChanged.Subscribe([&changes](bool on) { changes.push_back(on); });
  // A toggle starts switched on, so the first tap reports false and the second true. The two
  // setters below then add nothing: one finds no change and the other is silent.
  script.Tap({10, 10}).Tap({10, 10});
  Play();
  toggle.SetIsOn(true);  // already on: no change
  toggle.SetIsOnWithoutNotify(false);
  EXPECT_THAT(changes, ElementsAre(false, true));
  EXPECT_FALSE(toggle.IsOn());
}

TEST_F(UiTest, SliderFollowsTheFingerInWholeNumbersAndReportsTheRelease) {
  auto& slider = Element(MakeCanvas(World(), "c"), "Volume", Box(100, 100, 200, 20)).AddComponent<Slider>();
  slider.MaxValue = 10;
  slider.WholeNumbers = true;
  std::vector<float> changes, releases;
  slider.OnValueChanged.Subscribe([&changes](float v) { changes.push_back(v); });
  slider.OnReleased.Subscribe([&releases](float v) { releases.push_back(v); });
  // The track runs from x = 100 to 300 for values 0 to 10. The moves reach 150, 200 and 250, which
  // are 2.5, 5 and 7.5, and halves round up to give 3, 5 and 8. The second drag starts where the
  // value already is, so its press reports no change.
  script.Drag({100, 110}, {250, 110}, 3).Drag({250, 110}, {900, 110}, 1);
  Play();
  EXPECT_THAT(changes, ElementsAre(3, 5, 8, 10)) << "a press at the left end leaves 0 unchanged";
  EXPECT_THAT(releases, ElementsAre(8, 10)) << "dragging past the end stops at the maximum";
  slider.SetValue(-4);
  EXPECT_EQ(slider.Value(), 0);
  slider.MaxValue = -2;  // a range given the wrong way round still holds the value
  slider.SetValue(-1);
  EXPECT_EQ(slider.Value(), -1);
  // The range now runs from 0 down to -2, so (-1 - 0) / (-2 - 0) = 0.5.
  EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.5f);
}

TEST_F(UiTest, ToggleShowsItsTickOnlyWhileOn) {
  GameObject& box = Element(MakeCanvas(World(), "c"), "Invert", Box(0, 0, 50, 50));
  auto& toggle = box.AddComponent<Toggle>();
  // The tick lies over the tap point as a child of the box, so the tap hits the tick and has to
  // reach the toggle above it.
  toggle.CheckGraphic = Element(box, "Checkmark", Box(5, 5, 40, 40)).GetComponent<Image>();
  script.Tap({10, 10});
  Play();
  EXPECT_FALSE(toggle.IsOn());
  EXPECT_EQ(toggle.CheckGraphic->DrawColor().a, 0) << "a click that turns it off hides the tick at once";
  // The drawn alpha is read straight after each setter, without a Step, so the tick has to follow
  // the state immediately, with or without an event.
  toggle.SetIsOnWithoutNotify(true);
  EXPECT_EQ(toggle.CheckGraphic->DrawColor().a, 1) << "a state set without notice shows too";
  toggle.SetIsOn(false);
  EXPECT_EQ(toggle.CheckGraphic->DrawColor().a, 0);
}

TEST_F(UiTest, SliderFillAndHandleFollowTheValue) {
  GameObject& track = Element(MakeCanvas(World(), "c"), "Volume", Box(100, 100, 200, 20));
  auto& slider = track.AddComponent<Slider>();
  // A range that does not start at 0 shows whether the minimum is taken off: 15 must give (15 -
  // 10) / (20 - 10) = 0.5, not 15 / 20.
  slider.MinValue = 10;
  slider.MaxValue = 20;
  GameObject& fill = Element(track, "Fill", Box(0, 0, 0, 0));
  auto& fillRect = *fill.GetComponent<RectTransform>();
  fillRect.AnchorMax = Vector2(1, 1);  // stretched over the track
  GameObject& handle = Element(track, "Handle", Box(0, 0, 0, 0));
  auto& handleRect = *handle.GetComponent<RectTransform>();
  handleRect.Pivot = Vector2(0.5f, 0.5f);
  // Both anchors have the same x, so the handle keeps its 30 by 30 size wherever it goes. Their y
  // of 0.5 holds it at the middle of the track, 100 + 10 = 110.
  handleRect.AnchorMin = Vector2(0, 0.5f);
  handleRect.AnchorMax = Vector2(0, 0.5f);
  handleRect.SizeDelta = Vector2(30, 30);
  slider.FillRect = &fillRect;
  slider.HandleRect = &handleRect;
  // Fill and handle must follow a silent change as well, since the picture is separate from the
  // event.
  slider.SetValueWithoutNotify(15);
  EXPECT_EQ(RectTransform::ScreenRectOf(fill).Min, Vector2(100, 100));
  EXPECT_EQ(RectTransform::ScreenRectOf(fill).Max, Vector2(200, 120)) << "half the track at the middle value";
  EXPECT_EQ(handleRect.ScreenPosition(), Vector2(200, 110));
  // Starts on the fill, which covers x = 100 to 200 at the middle value, so the press has to pass
  // from the child to the slider on the track.
  script.Drag({150, 110}, {300, 110}, 2);
  Play();
  EXPECT_EQ(slider.Value(), 20);
  EXPECT_EQ(RectTransform::ScreenRectOf(fill).Max.x, 300) << "a drag to the end fills the whole track";
  EXPECT_EQ(handleRect.ScreenPosition(), Vector2(300, 110));
  slider.SetValue(10);
  // At the minimum the fill has no width: its right edge meets the left edge of the track.
  EXPECT_EQ(RectTransform::ScreenRectOf(fill).Max.x, 100);
  EXPECT_EQ(handleRect.ScreenPosition(), Vector2(100, 110));
}

class UiInputFieldTest : public UiTest {
 protected:
  UiInputFieldTest() {
    GameObject& canvas = MakeCanvas(World(), "c");
    field = &Element(canvas, "PassWord", Box(0, 0, 300, 50)).AddComponent<InputField>();
    field->OnEndEdit.Subscribe([this](const std::string& text) { ended.push_back(text); });
    // A second element beside the field, so that a press can land on something that is not the
    // field.
    Element(canvas, "Elsewhere", Box(600, 0, 50, 50));
  }
  InputField* field;
  std::vector<std::string> ended;
};

TEST_F(UiInputFieldTest, PasswordFieldTakesTypingMasksItAndEndsOnReturn) {
  field->ContentType = ContentType::Password;
  // The first text comes before the field has focus and is lost. Backspace takes the last
  // character off whole, although "é" is two bytes in UTF-8, and Return ends the edit without
  // adding to the text.
  script.Type("ignored").Tap({10, 10}).Type("wachtwoordé").PressKey(Key::Backspace).Type("!").PressKey(Key::Return);
  Play();
  EXPECT_EQ(field->GetText(), "wachtwoord!");
  EXPECT_EQ(field->DisplayText(), "***********");
  EXPECT_THAT(ended, ElementsAre("wachtwoord!"));
  EXPECT_FALSE(field->IsFocused());
  field->SetText("é");
  EXPECT_EQ(field->DisplayText(), "*") << "one star per character, not per byte";
}

TEST_F(UiInputFieldTest, PressingElsewhereEndsTheEditAndTheLimitHolds) {
  field->CharacterLimit = 3;
  // The limit counts characters: three times "é" fits although it is six bytes, and "nog" is
  // dropped. The second tap hits the other element, which ends the edit and reports the text once.
  script.Tap({10, 10}).Type("ééénog").Tap({610, 10});
  Play();
  EXPECT_THAT(ended, ElementsAre("ééé"));
  script.Type("x");
  Play();
  EXPECT_EQ(field->GetText(), "ééé") << "no longer focused";
}

// --- fades and group alpha ---

struct FadeCase {
  const char* Name;
  // Chooses the clock: true runs the fade on real time, false on game time, which TimeScale speeds
  // up or slows down.
  bool IgnoreTimeScale;
  float TimeScale;
  int Frames;
  float Alpha;
};

class UiFadeTest : public UiTest, public testing::WithParamInterface<FadeCase> {};

TEST_P(UiFadeTest, CrossFadeRunsOnTheClockItWasAskedFor) {
  const FadeCase& c = GetParam();
  auto& image = *Element(MakeCanvas(World(), "c"), "PanelBlack", Box(0, 0, 10, 10)).GetComponent<Image>();
  World().Time().SetTimeScale(c.TimeScale);
  // Fades from 1 to 0 in one second, which is 60 frames, so on the real clock 30 frames give 0.5
  // and 59 leave 1/60. On the game clock the frames count TimeScale times: 30 at double speed are
  // a full second, and 60 at 0.0001 take off just 0.0001.
  image.CrossFadeAlpha(0, 1, c.IgnoreTimeScale);
  EXPECT_EQ(image.FadeAlpha(), 1.0f) << "unchanged in the calling frame";
  Step(c.Frames);
  EXPECT_NEAR(image.FadeAlpha(), c.Alpha, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Cases, UiFadeTest,
                         testing::Values(FadeCase{"RealTimeHalfWay", true, 0.0001f, 30, 0.5f},
                                         FadeCase{"RealTimeDoneAfterASecond", true, 0.0001f, 60, 0.0f},
                                         FadeCase{"RealTimeOneFrameShort", true, 0.0001f, 59, 1.0f / 60.0f},
                                         FadeCase{"GameTimeBarelyMovesWhenSlowed", false, 0.0001f, 60, 0.9999f},
                                         FadeCase{"GameTimeSpedUp", false, 2.0f, 30, 0.0f}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(UiTest, CrossFadeEndsAtOnceWhenItCannotRunAndANewOneReplacesTheOld) {
  GameObject& o = Element(MakeCanvas(World(), "c"), "Fade", Box(0, 0, 10, 10));
  auto& image = *o.GetComponent<Image>();
  // A duration of 0 sets the value in the call itself, with no frame to wait for.
  image.CrossFadeAlpha(0.5f, 0, true);
  EXPECT_EQ(image.FadeAlpha(), 0.5f);
  image.CrossFadeAlpha(1, 1, true);
  Step(30);
  // The fade from 0.5 to 1 is half way, at 0.75. The new one starts from there and replaces it, so
  // after 30 more frames the value is 0.75 / 2 = 0.375.
  image.CrossFadeAlpha(0, 1, true);
  Step(30);
  EXPECT_NEAR(image.FadeAlpha(), 0.375f, 1e-4) << "from 0.75 half way to 0";
  // Deactivation ends the running fade. A fade asked for afterwards has no frames to run in, so it
  // jumps to its end value despite the 5 seconds.
  o.SetActive(false);
  EXPECT_FALSE(image.IsFading());
  image.CrossFadeAlpha(0.2f, 5, false);
  EXPECT_EQ(image.FadeAlpha(), 0.2f) << "an inactive object takes the end value at once";
}

TEST_F(UiTest, DrawnAlphaMultipliesColourFadeAndNestedGroups) {
  GameObject& canvas = MakeCanvas(World(), "c");
  canvas.AddComponent<CanvasGroup>().Alpha = 0.5f;
  GameObject& panel = Element(canvas, "Panel", Box(0, 0, 10, 10), false);
  auto& inner = panel.AddComponent<CanvasGroup>();
  inner.Alpha = 0.5f;
  auto& image = *Element(panel, "Icon", Box(0, 0, 5, 5)).GetComponent<Image>();
  image.Color = Color(1, 0, 0, 0.8f);
  // With a duration of 0 the fade factor is 0.5 right away, so DrawColor can be read without a
  // Step.
  image.CrossFadeAlpha(0.5f, 0, true);
  EXPECT_EQ(image.DrawColor(), Color(1, 0, 0, 0.1f)) << "0.8 x 0.5 x 0.5 x 0.5";
  // Cuts the chain at this group: the canvas's 0.5 drops out while the group's own stays, so 0.8 x
  // 0.5 x 0.5 = 0.2.
  inner.IgnoreParentGroups = true;
  EXPECT_EQ(image.DrawColor(), Color(1, 0, 0, 0.2f));
}

// --- text ---

struct RichCase {
  const char* Name;
  const char* Markup;
  std::vector<TextRun> Runs;
};

// The defaults stand for text outside any tag: no colour, which differs from a set one such as
// white, and size 0 for no size given.
TextRun Styled(const char* text, bool bold = false, std::optional<Color> color = {}, int size = 0) {
  return {text, bold, color, size};
}

class UiRichTextTest : public testing::TestWithParam<RichCase> {};

// Parsing needs no world, so these cases run without the world fixture.
TEST_P(UiRichTextTest, MarkupBecomesStyledRuns) { EXPECT_EQ(RichText::Parse(GetParam().Markup), GetParam().Runs); }

// Inner tags add to the style around them, so the nested "R" keeps the red. Neighbouring text of
// equal style forms one run, which is why dropping stray closing tags leaves a single "xy". Tags
// that are unknown or have a bad value stay in the text as written. The alpha digits 80 are
// hexadecimal for 128, hence 128 / 255.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiRichTextTest,
    testing::Values(RichCase{"Plain", "Orion 03", {Styled("Orion 03")}},
                    RichCase{"Bold", "a<b>b</b>c", {Styled("a"), Styled("b", true), Styled("c")}},
                    RichCase{"Nested",
                             "<color=#FF0000>r<size=40><b>R</b></size></color>",
                             {Styled("r", false, Color(1, 0, 0)), Styled("R", true, Color(1, 0, 0), 40)}},
                    RichCase{"QuotedColourWithAlpha",
                             "<color=\"#00FF0080\">g</color>",
                             {Styled("g", false, Color(0, 1, 0, 128 / 255.0f))}},
                    RichCase{"OpenTagRunsToTheEnd", "x<b>y", {Styled("x"), Styled("y", true)}},
                    RichCase{"StrayClosingTagDropped", "x</b></color>y", {Styled("xy")}},
                    RichCase{"UnknownTagsAreText", "<i>3 < 4</i> <size=big>", {Styled("<i>3 < 4</i> <size=big>")}},
                    RichCase{"BadColourIsText", "<color=red>x", {Styled("<color=red>x")}},
                    RichCase{"EmptyTagsMakeNoRuns", "<b></b>", {}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(UiTest, TextShowsMarkupOnlyWhenRichTextIsOn) {
  auto& text = World().CreateObject("Title").AddComponent<Text>();
  text.SetText("<b>Score</b> : 10");
  EXPECT_EQ(text.ShownText(), "Score : 10");
  // The switch is turned after the text was set, so the markup must be kept in the text and the
  // shown form worked out from the current setting.
  text.RichText = false;
  EXPECT_EQ(text.ShownText(), "<b>Score</b> : 10");
  EXPECT_THAT(text.Runs(), ElementsAre(Styled("<b>Score</b> : 10")));
}

TEST_F(UiTest, SceneFileBuildsAUiByName) {
  // The scene names its components by type, so the names have to be registered before the load can
  // create them.
  engine::RegisterUiComponents(World().Components());
  const Json scene = Json::parse(R"({"objects": [ {"name": "Menu", "components": [
      {"type": "Canvas", "ScaleMode": "constantPixelSize", "SortingOrder": 2},
      {"type": "CanvasGroup", "Alpha": 0.5, "BlocksRaycasts": false}],
    "children": [ {"name": "Bar", "components": [
      {"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 0], "Pivot": [0.5, 0], "SizeDelta": [0, 40]},
      {"type": "Image", "Color": "#FF8000", "Type": "filled", "FillMethod": "radial360", "FillAmount": 1.5,
       "Sprite": "Textures/Bar"},
      {"type": "Slider", "MaxValue": 100, "Value": 250, "WholeNumbers": true}]},
      {"name": "Field", "components": [ {"type": "InputField", "ContentType": "password", "Text": "geheim"},
                                        {"type": "Text", "Text": "x", "Alignment": "middleCenter"},
                                        {"type": "Toggle", "IsOn": false}, {"type": "Button"} ]} ]} ]})");
  // Prints the log when the load fails, so that the reason shows up with the failure.
  ASSERT_TRUE(World().LoadSceneObjects(scene, "Scenes/Ui")) << testing::PrintToString(Log.Texts());
  const auto* image = World().Find("Menu/Bar")->GetComponent<Image>();
  // The file asks for 1.5, and the amount is held to 1.
  EXPECT_EQ(image->FillAmount(), 1.0f);
  EXPECT_EQ(image->FillMethod, FillMethod::Radial360);
  // The anchors span the canvas's width and share its bottom edge, so the size delta (0, 40) gives
  // 1280 + 0 by 0 + 40.
  EXPECT_EQ(image->ScreenRect().Size(), Vector2(1280, 40));
  // The 250 in the file is held to the MaxValue of 100 given beside it.
  EXPECT_EQ(World().Find("Menu/Bar")->GetComponent<Slider>()->Value(), 100.0f);
  // Six stars for the six letters of "geheim", so the content type from the file masks the text
  // that came with it.
  EXPECT_EQ(World().Find("Menu/Field")->GetComponent<InputField>()->DisplayText(), "******");
  EXPECT_FALSE(World().Find("Menu/Field")->GetComponent<Toggle>()->IsOn());
  EXPECT_EQ(World().Service<CanvasRegistry>().RootsInDrawOrder().size(), 1u);
}

}  // namespace
