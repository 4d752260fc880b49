// The intro camera run: the dolly setter's waits, the game controller's run on the main camera's
// timeline player and brain (ended by its length or a tap, or not started without a timeline),
// and the scripted drone's reaction to its collision.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game_controller_fixture.h"
#include "level/dolly_cart_setter.h"
#include "level/drone_cinematic_controller.h"
#include "level/game_controller.h"
#include "platform/box_collider.h"
#include "platform/camera_brain.h"
#include "platform/dolly_cart.h"
#include "platform/input.h"
#include "platform/rigid_body.h"
#include "platform/scripted_input.h"
#include "platform/sphere_collider.h"
#include "platform/timeline_player.h"
#include "platform/transform.h"
#include "platform/virtual_camera.h"
#include "platform/world.h"
#include "story/dialogue_behavior.h"

namespace padvinder::level_test {
namespace {

// Builds a level whose intro camera rides a dolly track, then drives the run through the game
// controller and reads the result from the cart, the main camera's components and the log.
// `Level()` comes first, since the other helpers look up objects in the world it builds. A run
// also needs the camera's director and, except where its absence is tested, a timeline file, both
// in place before `StartCinematic()`.
class IntroCinematicTest : public GameControllerFixture {
 protected:
  // The setter is registered after the base call, on the world that call leaves in place. The name
  // must match the `type` that `Level()` writes into the scene.
  void Rebuild() {
    GameControllerFixture::Rebuild();
    World().Components().Register<DollyCartSetter>("DollyCartSetter");
  }
  // A level with a dolly run whose setter has these settings.
  GameController& Level(bool startDialogue, Json setter) {
    Rebuild();
    // `setter` is a copy, so the caller's settings stay as they were; only the component type is
    // added here.
    setter["type"] = "DollyCartSetter";
    LevelSetup setup;
    setup.StartDialogue = startDialogue;
    setup.Controller = {{"MainCameraTransform", "GameController/Main Camera"}};
    // The cart finds its track by the object name "Track" and starts at the first waypoint, (0, 5,
    // 0). The setter sits on the same object as the cart it releases.
    setup.Objects = Json::array(
        {{{"name", "Track"},
          {"components",
           {{{"type", "DollyTrack"}, {"Waypoints", {{{"Position", {0, 5, 0}}}, {{"Position", {10, 5, 0}}}}}}}}},
         {{"name", "CMvcam1_Intro"},
          {"components",
           {{{"type", "VirtualCamera"}}, {{"type", "DollyCart"}, {"Path", "Track"}, {"Speed", 1}}, setter}}}});
    return LoadLevel(setup);
  }
  // Dereferences without a check, so it is only for use after `Level()`.
  engine::DollyCart& Cart() { return *World().Find("CMvcam1_Intro")->GetComponent<engine::DollyCart>(); }
  engine::GameObject& Camera() { return *World().Find("GameController/Main Camera"); }
  // The main camera gets its timeline player and brain, off, as the level compiler writes them.
  void GiveTheCameraItsDirector() {
    // Both start switched off, so a test that finds them on knows that `StartCinematic()` did it.
    Camera().AddComponent<engine::TimelinePlayer>().SetEnabled(false);
    Camera().AddComponent<engine::CameraBrain>().SetEnabled(false);
  }
  void WriteTimeline(const std::string& json) { Content().Write("Animation/01_Orion_02.json", json); }
};

// With both waits set, the panel's signal is raised first and must have no effect; the delay
// counts from the end of the start dialogue.
TEST_F(IntroCinematicTest, TheStartDialogueWaitWinsOverTheDialogueTrigger) {
  GameController& controller =
      Level(true, {{"WaitDialogueEnd", true}, {"DialogueTrigger", true}, {"TimeBeforeStart", 0.5}});
  DialogueBehavior::OnStartCine.Raise();
  // Four times the 0.5 s delay: a start caused by the signal would have shown by now.
  StepSeconds(2);
  EXPECT_FALSE(Cart().CanStart);
  controller.SetStartDialogueFinished(true);
  // Still 0.1 s short of the delay; the next 0.2 s bring the count to 0.6 s and past it.
  StepSeconds(0.4);
  EXPECT_FALSE(Cart().CanStart);
  StepSeconds(0.2);
  EXPECT_TRUE(Cart().CanStart);
}

TEST_F(IntroCinematicTest, ADialoguePanelsSignalStartsTheRunAfterItsDelay) {
  Level(false, {{"DialogueTrigger", true}, {"TimeBeforeStart", 0.5}});
  // Long enough to show that the delay does not begin to count before the signal.
  StepSeconds(2);
  EXPECT_FALSE(Cart().CanStart);
  EXPECT_TRUE(Cart().GetTransform().Position() == engine::Vector3(0, 5, 0)) << "it waits at the start";
  DialogueBehavior::OnStartCine.Raise();
  StepSeconds(0.6);
  EXPECT_TRUE(Cart().CanStart);
}

// The run's length comes from the setter's `CinematiqueDuration`, not from the timeline: the shot
// lasts 3 s, but the controller has to stop after 2 s.
TEST_F(IntroCinematicTest, TheRunHoldsTheCameraForItsLengthThenHandsItToTheRig) {
  GameController& controller = Level(false, {{"CinematiqueDuration", 2}});
  GiveTheCameraItsDirector();
  WriteTimeline(R"({"tracks": [{"name": "Shots", "type": "camera", "target": "GameController/Main Camera",
                                "shots": [{"start": 0, "end": 3, "camera": "CMvcam1_Intro"}]}]})");
  controller.StartCinematic();
  Step();
  EXPECT_TRUE(controller.CinematicRunning());
  EXPECT_TRUE(Camera().GetComponent<engine::CameraBrain>()->Enabled());
  EXPECT_EQ(Camera().GetComponent<engine::TimelinePlayer>()->PlayState(), engine::TimelinePlayer::State::Playing);
  // About 1.5 s in, the run is not over; the following 0.6 s take it to about 2.1 s, past its
  // length of 2 s but before the shot's end at 3 s.
  StepSeconds(1.5);
  EXPECT_FALSE(controller.CinematiqueFinished());
  StepSeconds(0.6);
  EXPECT_FALSE(controller.CinematicRunning());
  EXPECT_TRUE(controller.CinematiqueFinished());
  // Brain and player both go off again, otherwise the timeline would keep hold of the camera.
  EXPECT_FALSE(Camera().GetComponent<engine::CameraBrain>()->Enabled());
  EXPECT_FALSE(Camera().GetComponent<engine::TimelinePlayer>()->Enabled());
}

TEST_F(IntroCinematicTest, ATapSkipsTheRun) {
  GameController& controller = Level(false, {{"CinematiqueDuration", 5}});
  GiveTheCameraItsDirector();
  // No tracks are needed here: a timeline with just a duration is enough for the run to start.
  WriteTimeline(R"({"duration": 5, "tracks": []})");
  // The input service takes ownership of the script; `finger` is a reference into it and must not
  // outlive the world.
  auto& finger = World().Service<engine::Input>().SetSource(std::make_unique<engine::ScriptedInput>());
  controller.StartCinematic();
  StepSeconds(1);
  EXPECT_TRUE(controller.CinematicRunning());
  finger.Tap({640, 360});
  // About four of the five seconds are left, so an end within these two frames can only come from
  // the tap.
  Step(2);
  EXPECT_TRUE(Log.Contains("Interupt cinematic"));
  EXPECT_FALSE(controller.CinematicRunning());
  EXPECT_TRUE(controller.CinematiqueFinished());
  EXPECT_FALSE(Camera().GetComponent<engine::CameraBrain>()->Enabled());
}

// One way for the timeline to be unusable, with the log text that has to name the cause.
struct MissingCase {
  const char* Name;
  const char* Timeline;  // nullptr: no file
  const char* Line;
};

class IntroMissingTest : public IntroCinematicTest, public testing::WithParamInterface<MissingCase> {};

// A run that cannot start counts as finished, so that nothing waits for it. No frame is stepped
// before the checks: the failure has to be settled within `StartCinematic()` itself.
TEST_P(IntroMissingTest, TheLevelStartsWithoutItsRun) {
  GameController& controller = Level(false, {{"CinematiqueDuration", 5}});
  GiveTheCameraItsDirector();
  // The check also keeps a null pointer from being turned into a `std::string`, which is
  // undefined.
  if (GetParam().Timeline != nullptr) WriteTimeline(GetParam().Timeline);
  controller.StartCinematic();
  EXPECT_THAT(Log.Texts(), testing::Contains(testing::HasSubstr(GetParam().Line)));
  // Expected in both cases: a malformed file is reported with its own error and then as an asset
  // that was not found.
  EXPECT_TRUE(Log.Contains("Could not find playable asset : Animation/01_Orion_02"));
  EXPECT_FALSE(controller.CinematicRunning());
  EXPECT_TRUE(controller.CinematiqueFinished());
  EXPECT_FALSE(Camera().GetComponent<engine::CameraBrain>()->Enabled());
}

// The malformed timeline has a camera track without its `target`, and the message has to give the
// file, the track's index and its name.
INSTANTIATE_TEST_SUITE_P(
    Faults, IntroMissingTest,
    testing::Values(MissingCase{"NoFile", nullptr, "Could not find playable asset : Animation/01_Orion_02"},
                    MissingCase{"Malformed", R"({"tracks": [{"name": "Shots", "type": "camera"}]})",
                                "01_Orion_02.json: track 0 'Shots': the track: 'target' is missing"}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- the scripted drone ---

TEST_F(IntroCinematicTest, TheScriptedDroneDropsOnceItHitsSomething) {
  Rebuild();
  engine::GameObject& wall = World().CreateObject("Wall");
  wall.GetTransform().SetPosition({0, -3, 0});
  // The box is 0.5 thick around y = -3, so its top face lies at -2.75.
  wall.AddComponent<engine::BoxCollider>().Size = {10, 0.5f, 10};
  engine::GameObject& drone = World().CreateObject("ScriptedDrone");
  drone.AddComponent<engine::SphereCollider>().Radius = 0.3f;
  auto& body = drone.AddComponent<engine::RigidBody>();
  // Gravity starts off, so finding it on at the end shows that the collision switched it on.
  body.UseGravity = false;
  body.Collisions = engine::CollisionResponse::Stop;
  auto& controller = drone.AddComponent<DroneCinematicController>();
  controller.Mode = DroneCinematicController::DroneMode::Moving;
  controller.Force = 20;
  controller.EnableGravityOnCollision = true;
  Step();
  // One frame takes the drone from `Moving` to `GoForward`; gravity must still be off, as nothing
  // has been hit yet.
  EXPECT_EQ(controller.Mode, DroneCinematicController::DroneMode::GoForward);
  EXPECT_FALSE(body.UseGravity);
  StepSeconds(2);
  EXPECT_EQ(controller.Mode, DroneCinematicController::DroneMode::Nothing);
  EXPECT_TRUE(body.UseGravity);
  // The drone rests on the wall: -3 plus half the thickness, 0.25, plus the sphere's radius, 0.3,
  // gives -2.45.
  EXPECT_NEAR(drone.GetTransform().Position().y, -3 + 0.25f + 0.3f, 0.02f);
}

}  // namespace
}  // namespace padvinder::level_test
