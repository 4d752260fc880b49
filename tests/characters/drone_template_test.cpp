// The drone as the game spawns it, from content/Templates/Drone.json.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "agents/agent_components.h"
#include "drone_fixture.h"
#include "grid/grid_builder.h"
#include "level/drone_sound_effect.h"
#include "level/target_indicator.h"
#include "platform/animator.h"
#include "platform/collider.h"
#include "platform/component_registry.h"
#include "platform/object_template.h"
#include "platform/physics_world.h"
#include "platform/ray.h"
#include "platform/resources.h"
#include "platform/state_machine_behaviour_registry.h"
#include "support/case_name.h"

namespace padvinder::drone_test {
namespace {

// The layer player taps reach the drone on.
constexpr int DroneLayer = 13;

// Runs the game's own template in a world of its own, where DroneFixture puts a drone together by
// hand. The constructor registers the component types and lays out a small level; each test then
// spawns its drone and steps the world itself.
class DroneTemplate : public testing::Test {
 protected:
  DroneTemplate() {
    // Registration has to come before Spawn, because the template's components are found by the
    // names given here.
    RegisterAgentComponents(World.Components());
    RegisterAgentBehaviours(World.Service<engine::StateMachineBehaviourRegistry>());
    World.Components().Register<DroneAgent>("DroneAgent");
    World.Components().Register<DroneAI>("DroneAI");
    // The template is the game's own: its sound and indicator components are the real ones.
    World.Components().Register<DroneSoundEffect>("DroneSoundEffect");
    World.Components().Register<TargetIndicator>("TargetIndicator");
    engine::GameObject& root = World.CreateObject("Level");
    root.GetTransform().SetPosition(RootAt);
    Manager = &root.AddComponent<LevelManager>();
    root.AddComponent<NavManager>();
    grid_test::GridBuilder grid;
    // Six points, (0, 0, 0) to (5, 0, 0), relative to the level root. The landings expected below
    // depend on this line: an inner point has a neighbour on both sides, while (0, 0, 0) has only
    // (1, 0, 0).
    grid.Line(Vector3(0, 0, 0), 6);
    Manager->LoadPointsNow(grid.Take());
  }

  // Places the drone under the level root, so `position` is in level coordinates: (3, 0, 0) is
  // (13, 0, 5) in the world. A function that returns a reference cannot use ASSERT_NE, so a
  // missing drone throws instead, which fails the test with the captured log as the reason.
  DroneAgent& Spawn(Vector3 position) {
    const engine::ObjectTemplate* source = World.Resources().LoadTemplate("Templates/Drone");
    EXPECT_NE(source, nullptr);
    engine::GameObject* made = source != nullptr ? World.Instantiate(*source, &Manager->GetTransform()) : nullptr;
    if (made == nullptr) {
      std::string why;
      for (const std::string& line : Log.Texts()) why += line + "\n";
      throw std::runtime_error("no drone:\n" + why);
    }
    made->GetTransform().SetLocalPosition(position);
    return *made->GetComponent<DroneAgent>();
  }

  // Declared before World, so it is constructed first and destroyed last, and also captures what
  // is logged while the world is being built.
  engine::LogCapture Log;
  engine::World World{{testing_support::ProjectContent(), {}, 1}};
  LevelManager* Manager = nullptr;
};

TEST_F(DroneTemplate, BuildsWithEveryPartTheDroneUses) {
  DroneAgent& drone = Spawn(Vector3(3, 0, 0));
  engine::GameObject& object = drone.GetGameObject();
  EXPECT_EQ(object.Layer(), DroneLayer);
  EXPECT_EQ(drone.Parameters.Type, Agent::AgentType::drone);
  EXPECT_NE(object.GetComponent<DroneAI>(), nullptr);
  EXPECT_NE(object.GetComponent<DroneAnimationController>(), nullptr);
  const auto* sounds = object.GetComponent<DroneSoundEffect>();
  ASSERT_NE(sounds, nullptr);
  EXPECT_FALSE(sounds->SoundsIdle.empty());
  EXPECT_FALSE(sounds->SoundsPositive.empty());
  EXPECT_FALSE(sounds->SoundsNegative.empty());
  EXPECT_NE(sounds->SoundAlarm, nullptr);
  EXPECT_NE(object.GetComponent<IndicatorControl>(), nullptr);
  const engine::Animator* animator = object.GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  ASSERT_NE(animator->GetController(), nullptr);
  // A negative index means the controller has no parameter of that name.
  for (const char* parameter : {"EyeParameter", "Positive", "Negative"}) {
    EXPECT_GE(animator->GetController()->FindParameter(parameter), 0) << parameter;
  }
  // Child 0 is the body the drone turns.
  EXPECT_EQ(object.GetTransform().GetChild(0)->Owner().Name(), "Body");
  // Some errors can only appear once the components run, so frames pass before the log is read.
  // The log also covers the level's setup and the instantiation.
  World.StepFrames(2);
  for (const engine::LogLine& line : Log.Lines()) EXPECT_NE(line.Level, engine::LogLevel::Error) << line.Text;
}

TEST_F(DroneTemplate, ComesDownBesideTheAvatarWhereATapFindsIt) {
  DroneAgent& drone = Spawn(Vector3(3, 0, 0));
  // The argument is the avatar's point, not the landing place. Point 2 has the neighbours 1 and 3,
  // and with no camera in this world the first one is taken, so the drone leaves 3 and lands at 1.
  drone.GoDown(Vector3(2, 0, 0));
  World.StepFrames(120);
  EXPECT_EQ(drone.GetTransform().LocalPosition(), Vector3(1, 0, 0));

  // The flight moved the transform; without this the ray could be tested against the place the
  // collider had before.
  World.Service<engine::PhysicsWorld>().SyncTransforms();
  const engine::Vector3 above = RootAt + Vector3(1, 5, -3);
  // A ray takes a direction, so its start is subtracted from the target: (11, 0.85, 5) - (11, 5,
  // 2) = (0, -4.15, 3), a slanting line down onto the drone.
  const engine::Vector3 toDrone = RootAt + Vector3(1, 0.85f, 0) - above;
  const auto hit = World.Service<engine::PhysicsWorld>().Raycast(engine::Ray(above, toDrone), 100, 1 << DroneLayer);
  ASSERT_TRUE(hit.has_value());
  // The collider has to sit on the drone's own object; one on a child would have a different
  // owner.
  EXPECT_EQ(&hit->HitCollider->GetGameObject(), &drone.GetGameObject());
}

TEST_F(DroneTemplate, BobsAsItHoversAndTiltsIntoItsFlight) {
  DroneAgent& drone = Spawn(Vector3(3, 0, 0));
  auto* anim = drone.GetGameObject().GetComponent<DroneAnimationController>();
  ASSERT_NE(anim, nullptr);
  ASSERT_NE(anim->Frame, nullptr);
  ASSERT_NE(anim->RotorLeft, nullptr);
  ASSERT_NE(anim->RotorRight, nullptr);
  EXPECT_EQ(anim->Frame->Parent(), drone.GetTransform().GetChild(0)) << "under the body that turns";

  // Starting the wrong way round lets the first sample replace both values, as long as the frame's
  // height stays between -1 and 1.
  float low = 1, high = -1;
  const engine::Quaternion rotor = anim->RotorLeft->LocalRotation();
  for (int frame = 0; frame < 100; ++frame) {
    World.StepFrames(1);
    low = std::min(low, anim->Frame->LocalPosition().y);
    high = std::max(high, anim->Frame->LocalPosition().y);
  }
  // The frame swings by BobHeight both up and down, hence twice the height. The tolerance is for
  // peaks that fall between two sampled frames.
  EXPECT_NEAR(high - low, 2 * anim->BobHeight, 0.01f) << "a hover's bob";
  EXPECT_NEAR(anim->Tilt().x, 0, 1e-3f) << "standing still, level";
  EXPECT_FALSE(anim->RotorLeft->LocalRotation() == rotor) << "the rotors spin";

  drone.GoDown(Vector3(0, 0, 0));
  // Keeps the largest lean of the whole flight, since the drone may be level again by the last
  // frame.
  float most = 0;
  for (int frame = 0; frame < 120; ++frame) {
    World.StepFrames(1);
    most = std::max(most, engine::Quaternion::Angle(anim->Frame->LocalRotation(), engine::Quaternion::identity));
  }
  EXPECT_GT(most, 2) << "leans into the flight";
  EXPECT_LE(most, anim->MaxTilt + 0.5f);
}

struct TiltCase {
  const char* Name;
  Vector3 Velocity;  // in the body's axes
  // Rotation about each axis: x pitches the nose, z banks to the side.
  Vector3 Tilt;
};

class DroneTiltTest : public testing::TestWithParam<TiltCase> {};

// The controller is built without an object or a world, so the expected numbers rest on its
// default settings; changing those means changing the cases.
TEST_P(DroneTiltTest, LeansByItsSpeedUpToTheMost) {
  const DroneAnimationController anim;
  EXPECT_EQ(anim.TiltFor(GetParam().Velocity), GetParam().Tilt);
}

// The cases expect 14 per unit of speed: 1 forward gives 14, while 5 would give 70 and is held at
// 22. Vertical speed adds nothing.
INSTANTIATE_TEST_SUITE_P(Speeds, DroneTiltTest,
                         testing::Values(TiltCase{"Still", Vector3(0, 0, 0), Vector3(0, 0, 0)},
                                         TiltCase{"ForwardNoseDown", Vector3(0, 0, 1), Vector3(14, 0, 0)},
                                         TiltCase{"BackwardNoseUp", Vector3(0, 0, -1), Vector3(-14, 0, 0)},
                                         TiltCase{"RightBanksRight", Vector3(1, 0, 0), Vector3(0, 0, -14)},
                                         TiltCase{"FastIsCapped", Vector3(0, 0, 5), Vector3(22, 0, 0)},
                                         TiltCase{"UpDoesNotTilt", Vector3(0, 3, 0), Vector3(0, 0, 0)}),
                         testing_support::CaseName());

}  // namespace
}  // namespace padvinder::drone_test
