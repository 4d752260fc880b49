// The world's tracker over a kit: events with the kit's hysteresis, the picture behind the scene,
// data sets and sizes, the camera's place on the target, a camera that stops.

#include <gtest/gtest.h>

#include <cmath>

#include "fake_ar_kit.h"
#include "platform/camera_picture.h"
#include "platform/world.h"
#include "support/world_fixture.h"

namespace ar_test {
namespace {

// Drives the world's tracker with a scripted kit and records its events as text, in the order they
// arrive. A test changes the Kit script, steps the world, and then reads Events, the tracker or
// the camera picture. The tracker starts disabled, so a test that needs tracking calls
// SetEnabled(true) before it shows a target. The parameterised tests reuse the same set-up to
// compare camera poses with the place reported on the target.
class ArTrackerTest : public testing_support::WorldFixture {
 protected:
  ArTrackerTest() {
    Tracker().SetKit(std::make_unique<FakeArKit>(Kit));
    Tracker().OnFound.Subscribe([this] { Events.push_back("found"); });
    Tracker().OnLost.Subscribe([this] { Events.push_back("lost"); });
    Tracker().OnButtonPressed.Subscribe([this](const std::string& b) { Events.push_back("press " + b); });
    Tracker().OnButtonReleased.Subscribe([this](const std::string& b) { Events.push_back("release " + b); }, nullptr);
  }
  engine::ArTracker& Tracker() { return World().Service<engine::ArTracker>(); }
  // Sets what the kit sees and then runs a frame, so the events are in when it returns. Leaving
  // out the buttons means none is pressed, which releases one held before. The pose is not
  // touched, so a test can set it first.
  void See(bool found, std::vector<std::string> buttons = {}) {
    Kit.Seen.Found = found;
    Kit.Seen.Target = "PadvinderKaart";
    Kit.Seen.PressedButtons = std::move(buttons);
    Step();
  }

  FakeArKit::Script Kit;
  std::vector<std::string> Events;
};

TEST_F(ArTrackerTest, TracksOnlyWhileEnabledAndShowsTheCameraPictureMeanwhile) {
  See(true);
  EXPECT_TRUE(Events.empty()) << "a disabled tracker reads no camera";
  EXPECT_FALSE(World().Service<engine::CameraPicture>().HasPicture());
  Tracker().SetEnabled(true);
  See(true, {"KnopLinks"});
  See(true);
  See(false);
  // The four entries come from three frames: found and press from the first, release from the
  // second, where the target stays but the button list is empty, and lost from the third.
  EXPECT_EQ(Events, (std::vector<std::string>{"found", "press KnopLinks", "release KnopLinks", "lost"}));
  EXPECT_TRUE(World().Service<engine::CameraPicture>().HasPicture());
  See(true, {"KnopLinks"});
  Tracker().SetEnabled(false);
  // The button was still down when the tracker was disabled; had a release followed the loss, it
  // would be the last entry here.
  EXPECT_EQ(Events.back(), "lost") << "a lost target lifts no button";
  EXPECT_FALSE(Tracker().ButtonPressed("KnopLinks"));
  // The count covers the whole test, so neither enabling the tracker nor losing the target in view
  // resets the kit; only disabling does.
  EXPECT_EQ(Kit.Resets, 1);
  EXPECT_FALSE(World().Service<engine::CameraPicture>().HasPicture());
}

TEST_F(ArTrackerTest, ACameraThatStopsLosesTheTargetOnceAndPlayGoesOn) {
  Tracker().SetEnabled(true);
  See(true);
  Kit.Next = engine::ArPoll::Ended;
  // Three frames against an ended camera, so that a loss or a message repeated every frame would
  // show up in the checks below.
  Step(3);
  EXPECT_EQ(Events, (std::vector<std::string>{"found", "lost"}));
  EXPECT_EQ(Log.Count("[AR] The camera fake-camera delivers no more pictures: AR is lost"), 1);
  EXPECT_FALSE(World().Service<engine::CameraPicture>().HasPicture());
}

TEST_F(ArTrackerTest, ASizeChangesOnlyWhileItsDataSetIsInactive) {
  ASSERT_EQ(Tracker().DataSets().size(), 2u);
  engine::ArDataSet& set = Tracker().DataSets()[0];
  // Refused because the set is still active; the same call shape succeeds below once the set is
  // deactivated.
  EXPECT_FALSE(Tracker().SetTargetSize(set, set.Trackables[0], {1, 1}));
  Tracker().DeactivateDataSet(set);
  EXPECT_EQ(Tracker().ActiveDataSets().size(), 1u);
  // Refused for the zero width, as the set is inactive by now.
  EXPECT_FALSE(Tracker().SetTargetSize(set, set.Trackables[0], {0, 1}));
  EXPECT_TRUE(Tracker().SetTargetSize(set, set.Trackables[0], {2, 3}));
  Tracker().ActivateDataSet(set);
  EXPECT_EQ(set.Trackables[0].Size, (engine::Vector2{2, 3}));
}

// A pose gives the target as the camera sees it, and the expected values are its inverse in scene
// axes. In "Beside" the target lies 100 to the right and 400 ahead, so the camera is 100 to the
// left and 400 above: {-100, 400, 0}. Turning the target about the view axis moves neither the
// position nor the forward direction, only the up vector.
struct PlaceCase {
  const char* Name;
  engine::ArPose Pose;
  engine::Vector3 Position;  // the camera on the target, scene axes
  engine::Vector3 Forward;
  engine::Vector3 Up;
};

// Adds the parameter to the existing fixture, so the scripted kit and the event recording are the
// same as in the plain tests.
class CameraPlaceTest : public ArTrackerTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(CameraPlaceTest, TheCameraSitsWhereThePoseSays) {
  Tracker().SetEnabled(true);
  Kit.Seen.Pose = GetParam().Pose;
  See(true);
  EXPECT_EQ(Tracker().CameraPositionOnTarget(), GetParam().Position);
  const engine::Quaternion turn = Tracker().CameraRotationOnTarget();
  EXPECT_EQ(turn * engine::Vector3::forward, GetParam().Forward);
  EXPECT_EQ(turn * engine::Vector3::up, GetParam().Up);
}

// Square above the paper, the picture's top away from the viewer; then the target turned a
// quarter about the view axis (its x along the camera's y, down).
INSTANTIATE_TEST_SUITE_P(
    Poses, CameraPlaceTest,
    ::testing::Values(
        PlaceCase{"Above", {engine::Quaternion::identity, {0, 0, 400}}, {0, 400, 0}, {0, -1, 0}, {0, 0, 1}},
        PlaceCase{"Beside", {engine::Quaternion::identity, {100, 0, 400}}, {-100, 400, 0}, {0, -1, 0}, {0, 0, 1}},
        PlaceCase{"Turned",
                  {engine::Quaternion::AngleAxis(90, {0, 0, 1}), {0, 0, 400}},
                  {0, 400, 0},
                  {0, -1, 0},
                  {-1, 0, 0}}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace ar_test

namespace ar_test {
namespace {

// The fake camera's picture is 2 x 1 with a vertical field of view of 45 degrees.
TEST_F(ArTrackerTest, TheFieldOfViewIsThatOfThePictureAsItFillsTheView) {
  Tracker().SetEnabled(true);
  See(true);
  EXPECT_FLOAT_EQ(Tracker().FieldOfView(2), 45);
  EXPECT_FLOAT_EQ(Tracker().FieldOfView(1), 45) << "a narrower view shows the picture's whole height";
  // A view of aspect 4 is twice as wide as the picture, so with the width filled only half the
  // height shows. The tangent of the half angle halves, not the angle: tan 22.5 is 0.414, half of
  // it is 0.207, which gives 11.7 degrees and a full angle of about 23.4.
  EXPECT_NEAR(Tracker().FieldOfView(4), 2 * std::atan(std::tan(22.5 * 3.14159265 / 180) / 2) * 180 / 3.14159265, 1e-3);
}

}  // namespace
}  // namespace ar_test
