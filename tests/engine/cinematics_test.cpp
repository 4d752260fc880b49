// Timelines, virtual cameras and their brain, dolly tracks and carts.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/vector_near.h"
#include "platform/camera.h"
#include "platform/camera_brain.h"
#include "platform/dolly_cart.h"
#include "platform/dolly_track.h"
#include "platform/timeline_player.h"
#include "platform/timeline_signal_receiver.h"
#include "platform/virtual_camera.h"
#include "support/world_fixture.h"

using engine::CameraBlend;
using engine::CameraBrain;
using engine::DollyCart;
using engine::DollyTrack;
using engine::GameObject;
using engine::TimelineAsset;
using engine::TimelinePlayer;
using engine::Vector3;
using engine::VirtualCamera;
using engine_test::Near;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Sits on the object that a signal track targets and keeps the names in the order they arrive.
// Each is copied into a string, because the view passed in need not outlast the call.
class SignalLog : public engine::Component, public engine::TimelineSignalReceiver {
 public:
  std::vector<std::string> Signals;
  void OnTimelineSignal(std::string_view name) override { Signals.emplace_back(name); }
};

class CinematicsTest : public testing_support::WorldFixture {
 protected:
  GameObject& Object(const std::string& name, Vector3 position = {}) {
    GameObject& o = World().CreateObject(name);
    o.GetTransform().SetPosition(position);
    return o;
  }
  // The priority is set after the component is added, which is early enough because the brain's
  // choice is looked at only after a step.
  VirtualCamera& Virtual(const std::string& name, Vector3 position, int priority) {
    auto& camera = Object(name, position).AddComponent<VirtualCamera>();
    camera.Priority = priority;
    return camera;
  }
  // The brain drives the Camera on its own object, so both go on the same one. Its name matters:
  // CameraAt and the timeline's camera track look for "Main Camera".
  CameraBrain& Brain(CameraBlend blend) {
    GameObject& o = Object("Main Camera");
    o.AddComponent<engine::Camera>();
    auto& brain = o.AddComponent<CameraBrain>();
    brain.DefaultBlend = blend;
    return brain;
  }
  // Needs Brain() to have been called first, since the lookup is not checked for null.
  Vector3 CameraAt() { return World().Find("Main Camera")->GetTransform().Position(); }
  // Writes the text to the content folder and loads it by its path without an ending. Each call
  // overwrites the same file, and a refused timeline comes back as null with the reason in
  // `error`, if one is passed.
  std::shared_ptr<const TimelineAsset> Timeline(const std::string& json, std::string* error = nullptr) {
    Content().Write("Animation/Test.json", json);
    return TimelineAsset::Load(World().Resources(), "Animation/Test", error);
  }
  // Joins the warnings only, one to a line, so a test can look for a part of the text without
  // knowing how many there are.
  std::string Warnings() const {
    std::string all;
    for (const auto& line : Log.Lines()) {
      if (line.Level == engine::LogLevel::Warning) all += line.Text + "\n";
    }
    return all;
  }
};

// --- the brain ---

struct BlendCase {
  const char* Name;
  CameraBlend::Style Style;
  double After;  // seconds after the second camera went live
  float X;       // the camera's x: from camera A at 0 to camera B at 10
};

class BrainBlendTest : public CinematicsTest, public testing::WithParamInterface<BlendCase> {};

TEST_P(BrainBlendTest, BlendsToTheCameraOfTheHighestPriority) {
  const BlendCase& c = GetParam();
  Brain({c.Style, 2});
  Virtual("A", {0, 0, 0}, 10);
  // A is settled as the live camera before B appears, so the blend measured below starts from x =
  // 0.
  Step(2);
  EXPECT_TRUE(Near(CameraAt(), Vector3{0, 0, 0}, 1e-3f));
  Virtual("B", {10, 0, 0}, 20);
  Step();  // B goes live: the blend's first frame
  StepSeconds(c.After);
  EXPECT_NEAR(CameraAt().x, c.X, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Weights, BrainBlendTest,
                         testing::Values(BlendCase{"CutAtOnce", CameraBlend::Style::Cut, 0, 10},
                                         BlendCase{"EaseStart", CameraBlend::Style::EaseInOut, 0, 0},
                                         BlendCase{"EaseQuarter", CameraBlend::Style::EaseInOut, 0.5, 1.5625f},
                                         BlendCase{"EaseHalf", CameraBlend::Style::EaseInOut, 1, 5},
                                         BlendCase{"EaseDone", CameraBlend::Style::EaseInOut, 2.5, 10}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CinematicsTest, TakingOverBlendsFromWhereTheCameraStoodAndLetGoRestoresTheFieldOfView) {
  CameraBrain& brain = Brain({CameraBlend::Style::EaseInOut, 1});
  // Switched off while the camera is placed by hand, so that -4 and the field of view of 50 are
  // what the brain finds when it takes over.
  brain.SetEnabled(false);
  World().Find("Main Camera")->GetTransform().SetPosition({-4, 0, 0});
  World().Find("Main Camera")->GetComponent<engine::Camera>()->FieldOfView = 50;
  brain.SetEnabled(true);
  Virtual("A", {4, 0, 0}, 10).FieldOfView = 30;
  Step();
  EXPECT_NEAR(CameraAt().x, -4, 0.05f);
  // A little more than the blend's 1 s, so that the camera has arrived.
  StepSeconds(1.1);
  EXPECT_NEAR(CameraAt().x, 4, 0.05f);
  EXPECT_FLOAT_EQ(World().Find("Main Camera")->GetComponent<engine::Camera>()->FieldOfView, 30);
  // Letting go gives back the field of view of 50 but leaves the camera where the blend brought
  // it.
  brain.SetEnabled(false);
  Step();
  EXPECT_NEAR(CameraAt().x, 4, 0.05f);
  EXPECT_FLOAT_EQ(World().Find("Main Camera")->GetComponent<engine::Camera>()->FieldOfView, 50);
}

TEST_F(CinematicsTest, FollowAndLookAtPlaceAndTurnTheCamera) {
  Brain({CameraBlend::Style::Cut, 0});
  GameObject& avatar = Object("Avatar", {5, 0, 5});
  VirtualCamera& camera = Virtual("A", {0, 0, 0}, 10);
  camera.Follow = &avatar.GetTransform();
  camera.FollowOffset = {0, 2, -4};
  camera.LookAt = &avatar.GetTransform();
  Step();
  // The avatar's (5, 0, 5) plus the offset (0, 2, -4). The way from there back to the avatar is
  // (0, -2, 4), the direction checked below; the virtual camera's own starting place no longer
  // counts.
  EXPECT_TRUE(Near(CameraAt(), Vector3{5, 2, 1}, 1e-3f));
  const Vector3 forward = World().Find("Main Camera")->GetTransform().Forward();
  EXPECT_TRUE(Near(forward, Vector3{0, -2, 4}.Normalized(), 1e-3f));
}

// --- dolly tracks and carts ---

struct CartFixture : CinematicsTest {
  DollyCart& Cart(bool canStart, engine::PositionUnits units = engine::PositionUnits::Distance) {
    auto& track = Object("Track").AddComponent<DollyTrack>();
    track.Kind = engine::DollyPathKind::CatmullRom;
    track.Waypoints = {{{0, 0, 0}, {}}, {{10, 0, 0}, {}}, {{20, 0, 0}, {}}};
    auto& cart = Object("Cart", {3, 3, 3}).AddComponent<DollyCart>();
    cart.Path = &track;
    cart.Speed = 5;
    cart.Units = units;
    cart.offset = {0, 1, 0};
    cart.CanStart = canStart;
    return cart;
  }
};

TEST_F(CartFixture, ACartThatMayNotStartStaysAtTheStartOfItsTrack) {
  DollyCart& cart = Cart(false);
  StepSeconds(2);
  // Even without leave to start, the cart has left (3, 3, 3) for the start of the track plus its
  // offset.
  EXPECT_TRUE(Near(cart.GetTransform().Position(), Vector3{0, 1, 0}, 1e-3f));
  cart.CanStart = true;
  StepSeconds(1);
  // A speed of 5 in distance units covers 5 in the one second since CanStart was set; the two
  // seconds of waiting do not count.
  EXPECT_NEAR(cart.GetTransform().Position().x, 5, 0.1f);
  EXPECT_TRUE(Near(cart.GetTransform().Forward(), Vector3::right, 1e-3f));
}

TEST_F(CartFixture, ACameraRidingACartKeepsLookingAtItsTarget) {
  Brain({CameraBlend::Style::Cut, 0});
  DollyCart& cart = Cart(true);
  GameObject& target = Object("Target", {10, 0, 10});
  auto& camera = cart.GetGameObject().AddComponent<VirtualCamera>();
  camera.LookAt = &target.GetTransform();
  // The damping lets the view trail the moving cart a little, so the direction is compared with a
  // wider tolerance than elsewhere.
  camera.LookAtDamping = 0.3f;
  StepSeconds(1);
  const Vector3 towards = (target.GetTransform().Position() - CameraAt()).Normalized();
  EXPECT_TRUE(Near(World().Find("Main Camera")->GetTransform().Forward(), towards, 0.02f));
}

TEST_F(CartFixture, PathUnitsCountWaypoints) {
  DollyCart& cart = Cart(true, engine::PositionUnits::PathUnits);
  cart.Speed = 1;
  // In path units 1 is the step from one waypoint to the next, so 1.5 is halfway between the
  // second at 10 and the third at 20. PathLength still measures distance, hence 20.
  StepSeconds(1.5);
  EXPECT_NEAR(cart.GetTransform().Position().x, 15, 0.2f);
  EXPECT_NEAR(cart.Path->PathLength(), 20, 0.01f);
}

struct PathKindCase {
  const char* Name;
  engine::DollyPathKind Kind;
};

class DollyPathKindTest : public CinematicsTest, public testing::WithParamInterface<PathKindCase> {};

TEST_P(DollyPathKindTest, PassesThroughEveryWaypoint) {
  // The waypoints are relative to the track's object, which stands at x = 1, so each expected
  // position is the waypoint moved by 1. Each waypoint's second vector is its tangent.
  auto& track = Object("Track", {1, 0, 0}).AddComponent<DollyTrack>();
  track.Kind = GetParam().Kind;
  track.Waypoints = {{{0, 0, 0}, {1, 0, 0}}, {{4, 2, 0}, {0, 1, 1}}, {{8, 0, 3}, {1, 0, 0}}};
  EXPECT_TRUE(Near(track.EvaluatePosition(0), Vector3{1, 0, 0}, 1e-3f));
  EXPECT_TRUE(Near(track.EvaluatePosition(1), Vector3{5, 2, 0}, 1e-3f));
  EXPECT_TRUE(Near(track.EvaluatePosition(2), Vector3{9, 0, 3}, 1e-3f));
  // A curve through the waypoints can not be shorter than the straight lines between them, about
  // 4.47 + 5.39 here; the small allowance is for rounding.
  EXPECT_GT(track.PathLength(),
            Vector3::Distance({0, 0, 0}, {4, 2, 0}) + Vector3::Distance({4, 2, 0}, {8, 0, 3}) - 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DollyPathKindTest,
                         testing::Values(PathKindCase{"Smooth", engine::DollyPathKind::Smooth},
                                         PathKindCase{"CatmullRom", engine::DollyPathKind::CatmullRom},
                                         PathKindCase{"Bezier", engine::DollyPathKind::Bezier}),
                         [](const auto& info) { return std::string(info.param.Name); });

// --- the loader refuses what cannot be played ---

struct RefusedCase {
  const char* Name;
  const char* Components;
  const char* Message;
};

class CinematicLoaderTest : public CinematicsTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(CinematicLoaderTest, RefusesWithAClearMessage) {
  Content().Write("build.json", R"({"scenes": ["Intro"]})");
  Content().Write("Scenes/Intro.json",
                  std::string(R"({"objects": [{"name": "Rig", "components": [)") + GetParam().Components + "]}]}");
  // The world is made anew once both files are written, and a frame is stepped after LoadScene
  // before the log and the objects are looked at.
  ResetWorld();
  World().LoadScene("Intro");
  Step();
  std::string errors;
  for (const auto& line : Log.Lines()) errors += line.Text + "\n";
  EXPECT_THAT(errors, HasSubstr(GetParam().Message));
  EXPECT_THAT(errors, HasSubstr("Intro.json"));
  // A fault in one component keeps the whole object out of the scene, unlike a missing sound,
  // which only leaves its source without a clip.
  EXPECT_EQ(World().Find("Rig"), nullptr);
}

// 1e39 is a proper JSON number but lies beyond the largest float, about 3.4e38, so it has to be
// caught as not finite.
INSTANTIATE_TEST_SUITE_P(
    Faults, CinematicLoaderTest,
    testing::Values(RefusedCase{"OneWaypoint", R"({"type": "DollyTrack", "Waypoints": [{"Position": [0, 0, 0]}]})",
                                "at least two waypoints"},
                    RefusedCase{"EndlessSpeed", R"({"type": "DollyCart", "Speed": 1e39})", "finite number"},
                    RefusedCase{"NegativeBlend",
                                R"({"type": "CameraBrain", "DefaultBlend": {"Style": "Cut", "Time": -1}})",
                                "blend time must be 0 or more"}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- timelines ---

TEST_F(CinematicsTest, TimelineTracksMoveSwitchSignalAndShowTheirCamera) {
  Brain({CameraBlend::Style::Cut, 0});
  // By priority alone Wide would stay live; Close, with 0, can show only while the timeline's shot
  // from 0 to 1 asks for it.
  Virtual("Wide", {0, 10, 0}, 10);
  Virtual("Close", {0, 1, 0}, 0);
  GameObject& door = Object("Door");
  auto& signals = door.AddComponent<SignalLog>();
  GameObject& boss = Object("Boss");
  // Inactive before the timeline starts, so the activation track has to find its target in that
  // state and switch it on itself.
  boss.SetActive(false);
  auto& player = Object("Director").AddComponent<TimelinePlayer>();
  player.Playable = Timeline(R"({"tracks": [
      {"name": "Slide", "type": "transform", "target": "Door", "curve": "linear",
       "keys": [{"time": 0, "position": [0, 0, 0]}, {"time": 2, "position": [4, 0, 0]}]},
      {"name": "Show", "type": "activation", "target": "Boss", "ranges": [[0.5, 1.5]]},
      {"name": "Cue", "type": "signal", "target": "Door", "keys": [{"time": 1, "name": "Open"}]},
      {"name": "Shots", "type": "camera", "target": "Main Camera",
       "shots": [{"start": 0, "end": 1, "camera": "Close"}]}]})");
  ASSERT_NE(player.Playable, nullptr);
  // The file gives no duration: it comes from the latest time in any track, the slide's key at 2,
  // past the range that ends at 1.5.
  EXPECT_FLOAT_EQ(player.Duration(), 2);
  player.Play();
  Step();
  EXPECT_NEAR(CameraAt().y, 1, 1e-3f);
  // About 0.77 s in: Boss is within its range from 0.5 to 1.5, and the door, moving 2 units a
  // second, is a little past 1.5. After one more second both Boss's range and the shot are over.
  StepSeconds(0.75);
  EXPECT_TRUE(boss.ActiveSelf());
  EXPECT_NEAR(door.GetTransform().Position().x, 1.6f, 0.1f);
  StepSeconds(1);
  EXPECT_FALSE(boss.ActiveSelf());
  EXPECT_NEAR(CameraAt().y, 10, 1e-3f);  // the shot is over: the priorities choose again
  StepSeconds(1);
  // The time has passed the signal's key at 1 and then the end of the timeline, and the signal has
  // still come only once.
  EXPECT_THAT(signals.Signals, ElementsAre("Open"));
  EXPECT_NEAR(door.GetTransform().Position().x, 4, 1e-3f);
  EXPECT_EQ(player.PlayState(), TimelinePlayer::State::Playing);  // Hold keeps the last frame
}

TEST_F(CinematicsTest, NoneWrapStopsAtTheEndAndPauseHoldsTheTime) {
  auto& player = Object("Director").AddComponent<TimelinePlayer>();
  // Set because the default, Hold, would keep the player in the Playing state after its end.
  player.Wrap = TimelinePlayer::WrapMode::None;
  player.Playable = Timeline(R"({"duration": 1, "tracks": []})");
  player.Play();
  StepSeconds(0.5);
  player.Pause();
  StepSeconds(1);
  EXPECT_NEAR(player.Time(), 0.5f, 0.02f);
  player.Play();
  // 0.5 s before the pause and 0.6 s after it pass the duration of 1. Had Play begun again from 0,
  // the player would still be running.
  StepSeconds(0.6);
  EXPECT_EQ(player.PlayState(), TimelinePlayer::State::Stopped);
}

TEST_F(CinematicsTest, ATrackBoundToAMissingObjectIsSkippedWithAWarning) {
  Object("Door");
  auto& player = Object("Director").AddComponent<TimelinePlayer>();
  // The track that can not be bound comes first, so the second one shows that the rest of the
  // timeline plays on. Its single key at time 0 is enough to place the door.
  player.Playable = Timeline(R"({"tracks": [
      {"name": "Gone", "type": "transform", "target": "Nowhere", "keys": [{"time": 0, "position": [1, 1, 1]}]},
      {"name": "Here", "type": "transform", "target": "Door", "keys": [{"time": 0, "position": [2, 0, 0]}]}]})");
  player.Play();
  Step();
  EXPECT_THAT(Warnings(), HasSubstr("track 0 'Gone': no object 'Nowhere' in the scene; the track is skipped"));
  EXPECT_TRUE(Near(World().Find("Door")->GetTransform().Position(), Vector3{2, 0, 0}, 1e-3f));
}

// Message is only a part of the expected error; the file's name is checked apart from it.
struct MalformedCase {
  const char* Name;
  const char* Json;
  const char* Message;
};

class TimelineMalformedTest : public CinematicsTest, public testing::WithParamInterface<MalformedCase> {};

TEST_P(TimelineMalformedTest, NamesTheFileAndTheTrack) {
  std::string error;
  EXPECT_EQ(Timeline(GetParam().Json, &error), nullptr);
  EXPECT_THAT(error, HasSubstr("Test.json"));
  EXPECT_THAT(error, HasSubstr(GetParam().Message));
}

// An unknown key refuses the file instead of being passed over. In NegativeBlend the empty first
// track is the one reported, so only "track 0" is expected; ShotBlendBelowZero has the camera
// track alone and so reaches the message about the blend itself.
INSTANTIATE_TEST_SUITE_P(
    Faults, TimelineMalformedTest,
    testing::Values(
        MalformedCase{"UnknownKey",
                      R"({"tracks": [{"name": "A", "type": "signal", "target": "X", "keys": [], "speed": 1}]})",
                      "track 0 'A': the track: unknown key 'speed'"},
        MalformedCase{"UnknownType", R"({"tracks": [{"name": "A", "type": "wobble", "target": "X"}]})",
                      "track 0 'A': unknown track type 'wobble'"},
        MalformedCase{"NegativeBlend",
                      R"({"tracks": [{}, {"name": "Cams", "type": "camera", "target": "C",
                          "shots": [{"start": 0, "end": 1, "camera": "V", "blend": -0.5}]}]})",
                      "track 0"},
        MalformedCase{"ShotBlendBelowZero",
                      R"({"tracks": [{"name": "Cams", "type": "camera", "target": "C",
                          "shots": [{"start": 0, "end": 1, "camera": "V", "blend": -0.5}]}]})",
                      "track 0 'Cams': shot 0: a blend time must be 0 or more"},
        MalformedCase{"NotJson", "{", "line 1"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CinematicsTest, AMissingTimelineSaysWhichFile) {
  std::string error;
  EXPECT_EQ(TimelineAsset::Load(World().Resources(), "Animation/Nothing", &error), nullptr);
  // There is no file to point at, so the message has to carry the path that was asked for.
  EXPECT_THAT(error, HasSubstr("Nothing"));
}

}  // namespace
