// The avatar's input and camera: what a touch reads as, where a tap sends the avatar, when a
// touch turns the camera instead, the camera modes, the intro without a timeline, the
// first-time tutorial, focus cross-fades and the avatar templates.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/vector_near.h"
#include "grid/helper.h"
#include "level_objects/actionable_behavior.h"
#include "platform/ar_tracker.h"
#include "platform/log.h"
#include "platform/render_settings.h"
#include "platform/resources.h"
#include "platform/rigid_body.h"
#include "platform/sphere_collider.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "player_input_fixture.h"
#include "support/case_name.h"

namespace padvinder::level_test {
namespace {

using InputState = PlayerInput::InputInfo::InputState;
using testing::ElementsAreArray;
using testing_support::CaseName;

// Where the avatar stands when a test begins. Tests that expect no walk compare with it exactly,
// without a tolerance.
constexpr Vector3 Origin{0, 0, 0};

// --- what a touch reads as ---

struct GestureCase {
  const char* Name;
  std::function<void(engine::ScriptedInput&, Vector2)> Play;
  // The length of the list also sets how many frames the test steps, so a trailing Inactive proves
  // that the touch is over.
  std::vector<InputState> States;  // one per frame
};

class InputInfoTest : public PlayerInputFixture, public testing::WithParamInterface<GestureCase> {};

// The gesture is queued before the first step, so the first frame read is the one in which the
// touch begins.
TEST_P(InputInfoTest, ReadsEachFrameAsOneState) {
  const GestureCase& c = GetParam();
  Input->SetEnabled(false);  // the test's reads are the only ones
  c.Play(*Script, {300, 300});
  std::vector<InputState> states;
  for (std::size_t i = 0; i < c.States.size(); ++i) {
    Step();
    states.push_back(Input->GetInputInfo().State);
  }
  EXPECT_THAT(states, ElementsAreArray(c.States));
}

// A cancelled touch goes from Current straight to Inactive and never reads Ended, which keeps it
// from counting as a tap. Two fingers read as Inactive from the first frame on.
INSTANTIATE_TEST_SUITE_P(
    Gestures, InputInfoTest,
    testing::Values(GestureCase{"Tap",
                                [](engine::ScriptedInput& s, Vector2 p) { s.Tap(p); },
                                {InputState::Began, InputState::Ended, InputState::Inactive}},
                    GestureCase{"Hold",
                                [](engine::ScriptedInput& s, Vector2 p) { s.Hold(p, 2); },
                                {InputState::Began, InputState::Current, InputState::Ended}},
                    GestureCase{"Drag",
                                [](engine::ScriptedInput& s, Vector2 p) { s.Drag(p, p + Vector2(50, 0), 2); },
                                {InputState::Began, InputState::Current, InputState::Current, InputState::Ended}},
                    GestureCase{"Cancelled",
                                [](engine::ScriptedInput& s, Vector2 p) { s.Cancel(p, 1); },
                                {InputState::Began, InputState::Current, InputState::Inactive}},
                    GestureCase{"TwoFingers",
                                [](engine::ScriptedInput& s, Vector2 p) { s.TwoFingers(p, p + Vector2(80, 0), 2); },
                                {InputState::Inactive, InputState::Inactive, InputState::Inactive}}),
    CaseName());

// The script moves 40 by 10 pixels in 2 frames, so the second read gives (20, 5, 0). Reading once
// per step matters, because the delta counts from the previous read.
TEST_F(InputInfoTest, DeltaIsTheMoveSinceTheLastRead) {
  Input->SetEnabled(false);
  Script->Drag({300, 300}, {340, 310}, 2);
  Step();
  EXPECT_EQ(Input->GetInputInfo().Delta, Vector3::zero) << "a touch that begins has not moved";
  Step();
  EXPECT_TRUE(engine_test::Near(Input->GetInputInfo().Delta, Vector3(20, 5, 0), 1e-3f));
}

// --- taps ---

struct TapCase {
  const char* Name;
  // Whether the test builds a lever at (2, 0, 0) before it taps.
  bool Lever;
  Vector3 TapPoint;  // world
  Vector3 Destination;
};

// The TEST_F cases below share this class for its fixture only. They have no parameter, so they
// must not call GetParam().
class TapTest : public PlayerInputFixture, public testing::WithParamInterface<TapCase> {};

TEST_P(TapTest, SendsTheAvatarToTheTappedPoint) {
  const TapCase& c = GetParam();
  if (c.Lever) {
    // The collider's centre is 0.45 up and its height 0.9, so it stands on the ground and its top
    // is at 0.9, the height at which the lever case taps.
    engine::GameObject& lever =
        AddBox("Lever", PlayerInput::ActionableLayer, Vector3(2, 0, 0), {0.6f, 0.9f, 0.6f}, {0, 0.45f, 0});
    auto& actionable = lever.AddComponent<ActionableBehavior>();
    actionable.Type = ActionableIds::ActionableType::Lever;
    actionable.IdMask = ActionableIds::ID::ID_3;
    // This is the point the avatar must walk to, whatever spot on the box was hit.
    actionable.Position = Vector3(2, 0, 0);
    Step();
  }
  TapAt(c.TapPoint);
  // An assertion rather than an expectation, since the lines below index the first marker.
  ASSERT_EQ(Markers().size(), 1U);
  // The marker lies 0.1 above the destination, not at the spot that was touched: a tap at (3.2, 0,
  // 0.2) marks (3, 0.1, 0).
  EXPECT_TRUE(
      engine_test::Near(Markers()[0]->GetTransform().LocalPosition(), c.Destination + Vector3(0, 0.1f, 0), 1e-4f));
  for (const auto* part : Markers()[0]->GetComponentsInChildren<engine::ParticleSystem>()) {
    EXPECT_FALSE(part->StartColor == engine::Color::red) << "a walk keeps the marker's own colours";
  }
  EXPECT_TRUE(Clicks(*Markers()[0])) << "a tap that walks clicks";
  EXPECT_FALSE(SaysNo(*Markers()[0]));
  // Arrival means standing exactly on the destination, within 5 seconds. On failure the message
  // shows where the avatar got to.
  EXPECT_TRUE(StepUntil([&] { return AvatarAt() == c.Destination; }, 5)) << Helper::VectorText(AvatarAt());
}

INSTANTIATE_TEST_SUITE_P(Targets, TapTest,
                         testing::Values(
                             // Off the tile's centre: the tile's own point.
                             TapCase{"Tile", false, Vector3(3.2f, 0, 0.2f), Vector3(3, 0, 0)},
                             // The top of a lever is no grid point; its Position is where the avatar goes.
                             TapCase{"Lever", true, Vector3(2.2f, 0.9f, 0.2f), Vector3(2, 0, 0)}),
                         CaseName());

// Each coordinate goes to the nearest half: 3.45 becomes 3.5 and -0.4 becomes -0.5. Rounding to
// whole tiles would give (3, 0, 0) and a walk.
TEST_F(TapTest, AHitRoundsToTheHalfUnitLatticeNotToTheTile) {
  // Near the tile's corner the hit rounds to (3.5, 0, -0.5), where the level has no point.
  TapAt(Vector3(3.45f, 0, -0.4f));
  ASSERT_EQ(Markers().size(), 1U);
  // A refused tap is marked too, at the rounded point and with the same 0.1 lift.
  EXPECT_TRUE(engine_test::Near(Markers()[0]->GetTransform().LocalPosition(), Vector3(3.5f, 0.1f, -0.5f), 1e-4f));
  for (const auto* part : Markers()[0]->GetComponentsInChildren<engine::ParticleSystem>()) {
    EXPECT_TRUE(part->StartColor == engine::Color::red);
  }
  // A second of play gives a wrongly started walk time to show itself before the position is
  // checked.
  StepSeconds(1);
  EXPECT_EQ(AvatarAt(), Origin);
}

TEST_F(TapTest, ARefusedTargetShowsAllOfTheMarkerRed) {
  AddBox("Rock", PlayerInput::GroundLayer, Vector3(2, 0, 3));  // ground, but no grid point
  TapAt(Vector3(2, 0, 3));
  ASSERT_EQ(Markers().size(), 1U);
  const auto parts = Markers()[0]->GetComponentsInChildren<engine::ParticleSystem>();
  // The count is asserted first, because the loop over the parts would pass on an empty list. It
  // also shows that the colour reaches every part and not just the first.
  ASSERT_EQ(parts.size(), 3U);
  for (const auto* part : parts) EXPECT_TRUE(part->StartColor == engine::Color::red);
  EXPECT_TRUE(SaysNo(*Markers()[0])) << "a refused walk says no";
  EXPECT_FALSE(Clicks(*Markers()[0]));
  StepSeconds(1);
  EXPECT_EQ(AvatarAt(), Origin);
}

// A touch on the drone's layer is used up by the drone: one chirp, no marker and no walk.
TEST_F(TapTest, TheDroneChirpsAndNothingElseHappens) {
  engine::GameObject& drone = World().CreateObject("Drone", &Level->GetTransform());
  drone.SetLayer(PlayerInput::DroneLayer);
  drone.GetTransform().SetLocalPosition({3, 1.5f, 0});
  // The sphere is centred on the drone, at the very point the test taps.
  drone.AddComponent<engine::SphereCollider>().Radius = 0.4f;
  auto& sounds = drone.AddComponent<ChirpCounter>();
  TapAt(Vector3(3, 1.5f, 0));
  EXPECT_EQ(sounds.Chirps, 1);
  EXPECT_TRUE(Markers().empty());
  StepSeconds(1);
  EXPECT_EQ(AvatarAt(), Origin);
}

TEST_F(TapTest, TheMarkerGoesAfterAWhile) {
  TapAt(Vector3(1, 0, 0));
  ASSERT_EQ(Markers().size(), 1U);
  // The extra tenth of a second carries the clock past the lifetime, so the check does not fall on
  // the frame of removal itself.
  StepSeconds(PlayerInput::TapMarkerLifetime + 0.1);
  EXPECT_TRUE(Markers().empty());
}

// Touches that must not walk the avatar to the tile they touch.
struct IgnoredCase {
  const char* Name;
  // Runs just before the touch and puts the game in the state under test.
  std::function<void(GameController&, PlayerAgent&)> Prepare;
  // Receives the screen position of the tile at (2, 0, 0), a tile that an ordinary tap does mark.
  std::function<void(engine::ScriptedInput&, Vector2)> Play;
};

class IgnoredTapTest : public PlayerInputFixture, public testing::WithParamInterface<IgnoredCase> {};

TEST_P(IgnoredTapTest, NeitherWalksNorMarks) {
  const IgnoredCase& c = GetParam();
  c.Prepare(*Controller, *Avatar);
  c.Play(*Script, ScreenOf(Vector3(2, 0, 0)));
  // Four frames outlast each gesture in the table. A tap takes two, and a one-frame cancel is
  // inactive by the third.
  Step(4);
  EXPECT_TRUE(Markers().empty());
  EXPECT_EQ(AvatarAt(), Origin);
}

// For the cases in which the touch itself, and not the state of the game, is the reason to ignore
// it.
const auto Nothing = [](GameController&, PlayerAgent&) {};

// A panel over the whole screen that takes touches.
void CoverTheScreen(engine::World& world) {
  engine::GameObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<engine::ui::Canvas>();
  engine::GameObject& panel = world.CreateObject("Panel", &canvas.GetTransform());
  auto& rect = panel.AddComponent<engine::ui::RectTransform>();
  // Anchors at opposite corners tie the panel to the whole of its parent canvas, so the touch
  // lands on it wherever the tile appears on screen.
  rect.AnchorMin = Vector2(0, 0);
  rect.AnchorMax = Vector2(1, 1);
  panel.AddComponent<engine::ui::Image>();
  (void)world.Service<engine::ui::EventSystem>();
}
// Shared by the first four cases, so that only their preparation differs from a tap that would
// walk.
const auto ATap = [](engine::ScriptedInput& s, Vector2 p) { s.Tap(p); };

INSTANTIATE_TEST_SUITE_P(
    Touches, IgnoredTapTest,
    testing::Values(
        IgnoredCase{"NotPlaying", [](GameController& c, PlayerAgent&) { c.Playing = false; }, ATap},
        IgnoredCase{"Boosting", [](GameController&, PlayerAgent& a) { a.SetActionState(State::Boosting); }, ATap},
        IgnoredCase{"NoController", [](GameController&, PlayerAgent&) { GameController::INSTANCE = {}; }, ATap},
        IgnoredCase{"OverTheUi", [](GameController& c, PlayerAgent&) { CoverTheScreen(c.GetWorld()); }, ATap},
        IgnoredCase{"Cancelled", Nothing, [](engine::ScriptedInput& s, Vector2 p) { s.Cancel(p, 1); }},
        IgnoredCase{"TwoFingers", Nothing, [](engine::ScriptedInput& s, Vector2 p) { s.TwoFingers(p, p, 1); }}),
    CaseName());

// A touch that ends close to where it began is a tap; farther, it is a drag that turned the camera.
struct DragCase {
  const char* Name;
  // How far the finger moves sideways between its first and last position.
  float Pixels;
  bool Taps;
};

class TapOrDragTest : public PlayerInputFixture, public testing::WithParamInterface<DragCase> {};

TEST_P(TapOrDragTest, TapsUpToTheThreshold) {
  const DragCase& c = GetParam();
  // Game mode is needed here, because in a cinematic a drag leaves the camera alone and the second
  // check could not tell a drag from a tap.
  Input->SetCameraMode(Mode::Game);
  Input->SetDragSensitivity({150, 0.2f});
  Step();
  // Read after the mode change and a step, since leaving the cinematic itself moves the camera
  // target.
  const Vector3 cameraAt = CameraTarget->GetTransform().Position();
  const Vector2 from = ScreenOf(Vector3(2, 0, 0));
  Script->Drag(from, from + Vector2(c.Pixels, 0), 1);
  // A one-frame drag reads Began, Current, Ended, so four frames cover the whole gesture and one
  // more.
  Step(4);
  // Marker and camera movement exclude each other: a touch does one or the other, never both.
  EXPECT_EQ(Markers().size(), c.Taps ? 1U : 0U);
  EXPECT_EQ(CameraTarget->GetTransform().Position() == cameraAt, c.Taps) << "only a drag turns the camera";
}

// The two distances close in on the threshold from both sides: exactly 10 pixels still taps, and
// half a pixel more is a drag.
INSTANTIATE_TEST_SUITE_P(Distances, TapOrDragTest,
                         testing::Values(DragCase{"TenPixels", 10, true}, DragCase{"TenAndAHalf", 10.5f, false}),
                         CaseName());

// The fixture starts in Cinematic, so no mode is set here. The drag is 200 pixels long, far beyond
// what counts as a tap.
TEST_F(TapOrDragTest, DragsTurnNoCameraInACinematic) {
  const Vector3 cameraAt = CameraTarget->GetTransform().Position();
  Script->Drag({300, 300}, {500, 300}, 5);
  Step(8);
  EXPECT_EQ(CameraTarget->GetTransform().Position(), cameraAt);
  EXPECT_EQ(Input->ModeCamera(), Mode::Cinematic);
}

TEST_F(TapOrDragTest, ALongPressTeleportsOnlyWithDebugTeleportOn) {
  Input->SetCameraMode(Mode::Game);
  // Both passes run in one world, so the second starts where the first ended. The first goes from
  // the origin to (4, 0, 0), the second back again.
  for (const bool debug : {false, true}) {
    Input->EnableDebugTP(debug);
    const Vector3 from = AvatarAt();
    const Vector3 to = from == Origin ? Vector3(4, 0, 0) : Origin;
    Script->Hold(ScreenOf(to), 20);
    // A hold of 20 frames adds one for its beginning or end, 21 in all, so the touch is over after
    // 22.
    Step(22);
    ASSERT_EQ(Markers().size(), 1U);
    const auto parts = Markers().back()->GetComponentsInChildren<engine::ParticleSystem>();
    // The avatar arrives in both passes, so arrival alone cannot tell a teleport from a walk. The
    // yellow marker can.
    EXPECT_EQ(parts[0]->StartColor == engine::Color::yellow, debug);
    // Waiting for Idle as well as the position keeps the next pass from starting in the middle of
    // an action.
    EXPECT_TRUE(StepUntil([&] { return AvatarAt() == to && Avatar->ActionState() == State::Idle; }, 6)) << debug;
    // Removed by hand, so that the next pass again finds exactly one marker and not the old one
    // beside the new.
    World().Destroy(Markers().back());
    Step();
  }
}

// --- camera ---

TEST_F(PlayerInputFixture, TurnAroundIsNeverEnteredFromACinematic) {
  Input->SetCameraMode(Mode::TurnAround);
  EXPECT_EQ(Input->ModeCamera(), Mode::Cinematic);
  // A refused mode change leaves no log line either.
  EXPECT_TRUE(Log.Texts().empty());
}

TEST_F(PlayerInputFixture, ModeChangesLogAndPlaceTheCameraTarget) {
  Input->SetCameraMode(Mode::Game);
  // The body is found by its index among the avatar's children. The name check guards that order
  // before the body's direction is used.
  const engine::Transform& body = *Avatar->GetTransform().GetChild(1);
  EXPECT_EQ(body.Owner().Name(), "Body");
  // Leaving the cinematic puts the target one unit behind the way the body faces.
  EXPECT_TRUE(engine_test::Near(CameraTarget->GetTransform().Position(),
                                Avatar->GetTransform().Position() - body.Forward(), 1e-4f));

  // The position held when TurnAround begins is the one that must come back afterwards.
  CameraTarget->GetTransform().SetPosition({5, 3, 5});
  Input->SetCameraMode(Mode::TurnAround);
  // Asking for the current mode again does nothing. The log below holds a single TurnAround line
  // for the two calls.
  Input->SetCameraMode(Mode::TurnAround);
  // Stands in for the movement of the orbit, which the return to Game must discard.
  CameraTarget->GetTransform().SetPosition({-5, 3, 0});
  Input->SetCameraMode(Mode::Game);
  EXPECT_EQ(CameraTarget->GetTransform().Position(), Vector3(5, 3, 5)) << "the way back restores the idle start";
  Input->SetCameraMode(Mode::Cinematic);
  // The match is exact in order and number, so an extra or repeated log line fails the test.
  EXPECT_THAT(
      Log.Texts(),
      ElementsAreArray({"Leaving cinematic, placing camera behind player", "[CAMERA] Setting camera mode to : Game",
                        "[CAMERA] Setting camera mode to : TurnAround", "[CAMERA] Setting camera mode to : Game",
                        "[CAMERA] Setting camera mode to : Cinematic"}));
}

TEST_F(PlayerInputFixture, TurnAroundOrbitsTheLocator) {
  Input->SetCameraMode(Mode::Game);
  Step();
  Input->SetCameraMode(Mode::TurnAround);
  const Vector3 pivot = Input->CameraLocator->GetTransform().Position();
  const Vector3 start = CameraTarget->GetTransform().Position();
  // Sixty frames of 1/60 s make one second of turning.
  Step(60);
  const Vector3 now = CameraTarget->GetTransform().Position();
  // An orbit keeps its distance from the pivot. A camera that never moved would do so too, hence
  // the second check.
  EXPECT_NEAR(Vector3::Distance(now, pivot), Vector3::Distance(start, pivot), 1e-3f);
  EXPECT_FALSE(now == start);
}

struct HeightCase {
  const char* Name;
  float Raise;
  // The height offset expected after the raise, once it has been held within its bounds.
  float Offset;
  float Distance;
};

class RotateCameraTest : public PlayerInputFixture, public testing::WithParamInterface<HeightCase> {};

// The avatar template bounds the height offset to 1.5 - 5.
TEST_P(RotateCameraTest, HeightStaysInItsBoundsAndSetsTheSpring) {
  const HeightCase& c = GetParam();
  Input->RotateCamera({0, c.Raise});
  EXPECT_TRUE(engine_test::Near(Target().TranslationOffset, Vector3(0, c.Offset, 0), 1e-5f));
  // Both ends of the spring's range get the same value, which fixes the camera's distance for a
  // given height.
  EXPECT_NEAR(Spring->MinDistance, c.Distance, 1e-4f);
  EXPECT_NEAR(Spring->MaxDistance, c.Distance, 1e-4f);
}

// Up and Down ask for far more than the range allows and stop at its ends: 10 gives offset 5 with
// distance 7.5, and -10 gives offset 1.5 with distance 4.
INSTANTIATE_TEST_SUITE_P(Raises, RotateCameraTest,
                         testing::Values(HeightCase{"Up", 10, 5, 7.5f}, HeightCase{"Down", -10, 1.5f, 4},
                                         HeightCase{"Within", 0.25f, 3.25f, 4 + 3.5f * (3.5f - 1.5f) / 3.5f}),
                         CaseName());

TEST_F(RotateCameraTest, TurnsAboutTheLocator) {
  const Vector3 pivot = Input->CameraLocator->GetTransform().Position();
  // Five units behind the pivot and one above it. The quarter turn swings -5 on z over to -5 on x
  // and leaves the height of 1 as it was.
  CameraTarget->GetTransform().SetPosition(pivot + Vector3(0, 1, -5));
  Input->RotateCamera({90, 0});  // 90 x 60 degrees per second, over one 1/60 s frame
  EXPECT_TRUE(engine_test::Near(CameraTarget->GetTransform().Position(), pivot + Vector3(-5, 1, 0), 1e-3f));
}

struct InvertCase {
  const char* Name;
  bool X;
  bool Y;
  // The sensitivity expected after the call, not the one the test starts with.
  Vector2 Sensitivity;
  const char* Line;
};

class InvertAxisTest : public PlayerInputFixture, public testing::WithParamInterface<InvertCase> {};

TEST_P(InvertAxisTest, SignsCarryTheInversion) {
  const InvertCase& c = GetParam();
  // Starting from a negative X shows that the sign is set from the flag and not flipped. Without
  // inversion -150 becomes 150, and with inversion it stays -150.
  Input->SetDragSensitivity({-150, 0.2f});
  Input->InvertAxis(c.X, c.Y);
  EXPECT_EQ(Input->DragSensitivity(), c.Sensitivity);
  EXPECT_TRUE(Log.Contains(c.Line)) << testing::PrintToString(Log.Texts());
}

INSTANTIATE_TEST_SUITE_P(
    Axes, InvertAxisTest,
    testing::Values(InvertCase{"None", false, false, {150, 0.2f}, "--INPUT-- inverted controls X: False\n Y: False"},
                    InvertCase{"X", true, false, {-150, 0.2f}, "--INPUT-- inverted controls X: True\n Y: False"},
                    InvertCase{"Both", true, true, {-150, -0.2f}, "--INPUT-- inverted controls X: True\n Y: True"}),
    CaseName());

// This build has no AR kit.
TEST_F(PlayerInputFixture, WithoutAnARKitTheARSwitchKeepsTheMainCamera) {
  // Held by reference, so the last check sees the live setting. It is turned on first so that
  // switching it off would be noticed.
  auto& fog = World().Service<engine::RenderSettings>().Fog;
  fog = true;
  Input->SwitchAR();
  EXPECT_TRUE(Log.Contains(GameController::NoARKit));
  EXPECT_FALSE(World().Service<engine::ArTracker>().Enabled());
  EXPECT_TRUE(Camera->Enabled());
  EXPECT_TRUE(fog);
}

// --- the intro ---

class IntroTest : public PlayerInputFixture {};

// The hints are hints, not gates: play may begin while the camera hint shows.
TEST_F(IntroTest, TheTutorialShowsTheCameraHintThenAfterTheFirstSwipeTheTapHint) {
  // A name is all the template needs, because the test finds its copies as "Hint(Clone)".
  Content().Write("Templates/Hint.json", R"({"name": "Hint"})");
  Controller->HintTemplate = World().Resources().LoadTemplate("Templates/Hint");
  Input->StartTutoIfHinted();
  EXPECT_TRUE(Input->TutorialRunning());
  EXPECT_TRUE(Log.Contains("Starting tuto routine"));
  EXPECT_TRUE(Controller->CinematiqueFinished());
  // The cinematic is finished but the start dialogue is not, and the hint has to wait for both.
  Step(2);
  EXPECT_EQ(World().Find("Hint(Clone)"), nullptr) << "no hint over the start panel";
  Controller->SetStartDialogueFinished(true);
  Step(1);
  ASSERT_NE(World().Find("Hint(Clone)"), nullptr) << "the swipe hint";

  // The finger goes 60 pixels left in 3 frames, 20 a frame. The log gives the first of these moves
  // as a positive 20.
  Script->Drag({400, 300}, {340, 300}, 3);
  Step(5);
  EXPECT_TRUE(Log.Contains("First swipe was : (20.0, 0.0)")) << testing::PrintToString(Log.Texts());
  // Both hints come from one template and share a name, so the first must be seen to go before a
  // later find can mean the second.
  EXPECT_EQ(World().Find("Hint(Clone)"), nullptr) << "the swipe hint went with the swipe";
  StepSeconds(0.5);
  engine::GameObject* tapHint = World().Find("Hint(Clone)");
  ASSERT_NE(tapHint, nullptr);
  EXPECT_TRUE(engine_test::Near(tapHint->GetTransform().Position(), Vector3(13, 4, 3.5f), 1e-4f));
  // The routine ends once the tap hint is up. It does not wait for the tap.
  EXPECT_FALSE(Input->TutorialRunning());

  // Taps are ignored until play begins, so without this the hint would stay.
  Controller->Playing = true;
  TapAt(Vector3(3, 0, 0));
  EXPECT_EQ(World().Find("Hint(Clone)"), nullptr) << "the tap hint goes with the first walk";
}

TEST_F(IntroTest, AChildWhoOnlyTapsWalksAndTheCameraHintGoesWithoutATapHint) {
  Content().Write("Templates/Hint.json", R"({"name": "Hint"})");
  Controller->HintTemplate = World().Resources().LoadTemplate("Templates/Hint");
  Input->StartTutoIfHinted();
  Controller->SetStartDialogueFinished(true);
  Step(1);
  Controller->Playing = true;
  // A walk before any swipe takes the other way out of the tutorial: the routine ends by itself
  // and shows no second hint.
  TapAt(Vector3(3, 0, 0));
  EXPECT_EQ(World().Find("Hint(Clone)"), nullptr) << "the camera hint goes with the first walk";
  StepSeconds(1);
  EXPECT_FALSE(Input->TutorialRunning());
  EXPECT_TRUE(Log.Contains("Walked before the first swipe"));
  EXPECT_EQ(World().Find("Hint(Clone)"), nullptr) << "no tap hint for a child who already taps";
}

// --- focus ---

TEST_F(PlayerInputFixture, FocusPointBack2FocusesLocatorZeroThenReturns) {
  // Starting in Game makes the switch to Cinematic below a real change.
  Input->SetCameraMode(Mode::Game);
  auto& locator = *Input->CameraLocator->GetComponent<engine::PositionConstraint>();
  Input->FocusPointBack2();
  EXPECT_EQ(Input->CurrentlyFocused(), 0);
  EXPECT_EQ(Input->ModeCamera(), Mode::Cinematic);
  EXPECT_FALSE(CameraFollower->ActiveSelf());
  // Long enough for the fade to finish. At weight 1 the camera locator sits exactly on the focus
  // locator.
  StepSeconds(1.5);
  EXPECT_FLOAT_EQ(locator.Weight, 1);
  EXPECT_TRUE(engine_test::Near(Input->CameraLocator->GetTransform().Position(),
                                Input->CameraFocusLocators[0]->GetTransform().Position(), 1e-4f));
  // Three more seconds cover the rest of the focus and the fade back.
  StepSeconds(3);
  // An index of -1 means that no locator is focused.
  EXPECT_EQ(Input->CurrentlyFocused(), -1);
  EXPECT_FLOAT_EQ(locator.Weight, 0);
  EXPECT_FALSE(Input->CrossFadeRunning());
  EXPECT_THAT(Log.Texts(), testing::Contains("crossfade to : -1"));
}

TEST_F(PlayerInputFixture, FocusingTheFocusedLocatorDoesNothing) {
  Input->FocusOnLocator(1, 0);
  StepSeconds(1.5);
  // Clears what the first focus logged, so the empty log below speaks for the second call alone.
  Log.Clear();
  Input->FocusOnLocator(1, 0);
  EXPECT_FALSE(Input->CrossFadeRunning());
  EXPECT_TRUE(Log.Texts().empty());
}

TEST_F(PlayerInputFixture, TheMenuTakesTheCameraAndGivesItBack) {
  Input->SetCameraMode(Mode::Game);
  Input->MenuIsOpened();
  // Opening the menu swaps the camera parent's second source from the follower to focus locator 1.
  // Closing it must put the follower back.
  EXPECT_EQ(CameraParent->GetSource(1).SourceTransform, &Input->CameraFocusLocators[1]->GetTransform());
  EXPECT_FLOAT_EQ(Avatar->GetComponent<engine::Animator>()->GetFloat("WalkBlend"), -1);
  StepSeconds(1.5);
  EXPECT_EQ(Input->CurrentlyFocused(), 0);
  // The menu's view is reached through locator 0, the focused one, which has come to lie on
  // locator 1.
  EXPECT_TRUE(engine_test::Near(Input->CameraFocusLocators[0]->GetTransform().Position(),
                                Input->CameraFocusLocators[1]->GetTransform().Position(), 1e-4f));

  Input->SetCameraMode(Mode::Game);  // the menu's resume path
  Input->MenuIsClosed();
  EXPECT_EQ(CameraParent->GetSource(1).SourceTransform, &CameraFollower->GetTransform());
  StepSeconds(1.5);
  EXPECT_EQ(Input->CurrentlyFocused(), -1);
  // The follower is switched off while a locator has the focus, so it must be active again for
  // play to go on.
  EXPECT_TRUE(CameraFollower->ActiveSelf());
  EXPECT_EQ(Input->ModeCamera(), Mode::Game);
}

TEST_F(PlayerInputFixture, PointingAtALevelPointHoldsTheLocatorThere) {
  auto& follow = *Input->CameraLocator->GetComponent<engine::PositionConstraint>();
  Input->PointAtPosition({3, 0.5f, 2}, 0);
  Step();
  // The constraint has to be off while the point is held, or it would pull the locator back to the
  // avatar.
  EXPECT_FALSE(follow.ConstraintActive);
  EXPECT_EQ(Input->CameraLocator->GetTransform().Position(), Vector3(3, 0.5f, 2));
  // The zero vector is no point to look at but the signal to let go: the constraint is active
  // again and the locator returns to 0.8 above its parent.
  Input->PointAtPosition(Vector3::zero, 0);
  Step();
  EXPECT_TRUE(follow.ConstraintActive);
  EXPECT_TRUE(engine_test::Near(Input->CameraLocator->GetTransform().LocalPosition(), Vector3(0, 0.8f, 0), 1e-4f));
}

// --- the avatar templates ---

struct AvatarCase {
  const char* Name;
  const char* Template;
};

class AvatarTemplateTest : public PlayerInputFixture, public testing::WithParamInterface<AvatarCase> {
 protected:
  // GetParam() is static and already set when the fixture is constructed, so the base can build
  // the level with the chosen avatar.
  AvatarTemplateTest() : PlayerInputFixture(GetParam().Template) {}
};

TEST_P(AvatarTemplateTest, CarriesWhatTheLevelNeeds) {
  engine::GameObject& avatar = Avatar->GetGameObject();
  EXPECT_EQ(avatar.Tag(), "Player");
  const auto* sounds = avatar.GetComponent<PlayerSoundEffect>();
  ASSERT_NE(sounds, nullptr);
  for (const char* clip :
       {"Collectible_pick", "Collect_orb", "Jump", "Boost", "TeleportDeparture", "TeleportArrival"}) {
    // The sounds are looked up by these exact names, so renaming a key in only one template fails
    // for that avatar.
    EXPECT_TRUE(sounds->Sounds.contains(clip)) << clip;
  }
  EXPECT_EQ(sounds->_footSteps.size(), 3U);
  ASSERT_NE(avatar.GetComponent<engine::Collider>(), nullptr);
  EXPECT_TRUE(avatar.GetComponent<engine::Collider>()->IsTrigger);
  EXPECT_NE(avatar.GetComponent<engine::RigidBody>(), nullptr);
  EXPECT_NE(Input->ParticleTap, nullptr);
  // Asserted because the next line reads through it.
  ASSERT_TRUE(Input->CameraLocator);
  const auto* body = Input->CameraLocator->GetComponent<engine::RigidBody>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->IsKinematic);
  // The focus tests index locators 0 and 1, so both must be there.
  EXPECT_EQ(Input->CameraFocusLocators.size(), 2U);
  // The mode test takes the body as child 1, so a template that reorders its children would break
  // that lookup.
  EXPECT_EQ(avatar.GetTransform().GetChild(1)->Owner().Name(), "Body");
}

INSTANTIATE_TEST_SUITE_P(Avatars, AvatarTemplateTest,
                         testing::Values(AvatarCase{"Boy", "Templates/PlayerBoy"},
                                         AvatarCase{"Girl", "Templates/PlayerGirl"}),
                         CaseName());

// The parts of an avatar's body with their colours, from its template.
std::vector<std::string> Look(const std::string& avatar) {
  engine::Resources content(testing_support::ProjectContent());
  const engine::Json* tree = content.LoadJson(avatar);
  std::vector<std::string> look;
  // A template that cannot be loaded gives an empty list, which then fails the checks for body
  // parts.
  if (tree == nullptr) return look;
  for (const engine::Json& child : tree->at("children")) {
    // Only direct children named Body are opened, so colours elsewhere in the avatar do not count.
    if (child.at("name") != "Body") continue;
    for (const engine::Json& part : child.at("children")) {
      // Each entry is the part's name, a space and the Tint of its first component. A part whose
      // first component has no Tint does not fit this reading.
      look.push_back(part.at("name").get<std::string>() + " " +
                     part.at("components").at(0).at("Tint").get<std::string>());
    }
  }
  return look;
}

TEST(AvatarLookTest, BoyAndGirlLookDifferent) {
  const auto boy = Look("Templates/PlayerBoy");
  const auto girl = Look("Templates/PlayerGirl");
  for (const auto* look : {&boy, &girl}) {
    // The trailing space ends the name, so a part whose name merely begins with "Head" does not
    // pass for the head.
    for (const char* part : {"Torso ", "Head ", "Hair "}) {
      EXPECT_THAT(*look, testing::Contains(testing::StartsWith(part)));
    }
  }
  // The lists are compared in order, names and colours together, so one different tint is enough.
  EXPECT_NE(boy, girl);
}

}  // namespace
}  // namespace padvinder::level_test
