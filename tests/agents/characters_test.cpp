// The animation bridges of the drone and the enemies, on agents of those kinds.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "agent_fixture.h"
#include "agents/drone_animation_controller.h"
#include "agents/enemy_animation_controller.h"
#include "platform/aim_constraint.h"
#include "platform/animator_controller.h"
#include "platform/resources.h"
#include "platform/rotation_constraint.h"

namespace padvinder::agents_test {
namespace {

// An agent of any kind; what starts and finishes its walks does not matter here.
class TestAgent final : public Agent {
 protected:
  void StartMove(const NavigationPath& /*navigationPath*/) override {}
  void FinishMove() override {}
};

class CharacterTest : public AgentFixture {
 protected:
  // Moves the level's root away from the world's origin, so that local and world positions differ
  // and a mix-up of the two shows: the local point (1, 0, 0) is (11, 0, 0) in the world.
  CharacterTest() { Root->GetTransform().SetPosition(Vector3(10, 0, 0)); }

  // A character of `type` at the level's origin, its body the first child.
  template <class Controller>
  Controller& Make(Agent::AgentType type, const char* controllerAsset) {
    engine::Resources content(testing_support::ProjectContent());
    engine::GameObject& object = World().CreateObject("Character", &Root->GetTransform());
    // Kept inactive until all the components are there and the agent's type is set, so that no
    // component wakes with the default type. The step at the end gives them their first frame.
    object.SetActive(false);
    World().CreateObject("Body", &object.GetTransform());
    Animator = &object.AddComponent<engine::Animator>();
    Animator->SetController(engine::AnimatorController::Load(content, controllerAsset));
    auto& controller = object.AddComponent<Controller>();
    Character = &object.AddComponent<TestAgent>();
    Character->Parameters.Type = type;
    object.SetActive(true);
    Step();
    return controller;
  }
  [[nodiscard]] float Yaw() const { return Character->GetTransform().Rotation().EulerAngles().y; }

  engine::Animator* Animator = nullptr;
  TestAgent* Character = nullptr;
};

// Goes through both ways the drone can turn. While CanTurn is set, it rotates its own transform
// and the constraints are off. Once it is cleared, the constraints turn the rig toward the aim
// target, and the agent's own rotation returns to identity so that the two turns do not add up.
TEST_F(CharacterTest, DroneTurnsItselfWhileFlyingAndThroughItsRigOnTheGrid) {
  auto& drone = Make<DroneAnimationController>(Agent::AgentType::drone, "Animators/Drone");
  EXPECT_FALSE(Character->aimConstraint()->ConstraintActive) << "the drone's rig starts switched off";
  EXPECT_FALSE(Character->rotationConstraint()->ConstraintActive);

  drone.PlayGoDown(Vector3(1, 0, 0));
  EXPECT_TRUE(Log.Contains("[DRONE] Look = (11.0, 0.0, 0.0)")) << "a world position";
  EXPECT_TRUE(drone.CanTurn);
  Step();
  // After one frame the turn has begun but is not complete. One second later it has come within
  // half a degree of 90.
  EXPECT_GT(Yaw(), 1);
  EXPECT_LT(Yaw(), 89);
  StepSeconds(1);
  EXPECT_NEAR(Yaw(), 90, 0.5);

  drone.CanTurn = false;
  // The target is now given in local space and is found unchanged in AimTarget, although the root
  // stands at x = 10.
  drone.SetLookAtLocal(Vector3(0, 0, -1));
  Step();
  EXPECT_TRUE(Character->aimConstraint()->ConstraintActive);
  EXPECT_TRUE(Character->rotationConstraint()->ConstraintActive);
  EXPECT_EQ(Character->GetTransform().LocalRotation(), engine::Quaternion::identity);
  EXPECT_EQ(drone.AimTarget->LocalPosition(), Vector3(0, 0, -1));
}

TEST_F(CharacterTest, DroneLooksAroundWithItsEyesNowAndThen) {
  Make<DroneAnimationController>(Agent::AgentType::drone, "Animators/Drone");
  // The parameter rests at -1, which stands for no look. The looks themselves are numbered 0 to 2,
  // and the one seen here may be any of them.
  EXPECT_EQ(Animator->GetInteger("EyeParameter"), -1);
  const double start = Now();
  // A look is a one-frame pulse of the parameter every 5 s.
  ASSERT_TRUE(StepUntil([&] { return Animator->GetInteger("EyeParameter") != -1; }, 6));
  EXPECT_NEAR(Now() - start, 5, 1.5 * Frame);
  EXPECT_GE(Animator->GetInteger("EyeParameter"), 0);
  EXPECT_LE(Animator->GetInteger("EyeParameter"), 2);
  Step();
  EXPECT_EQ(Animator->GetInteger("EyeParameter"), -1);
}

// BlendAfter is the walking blend two frames after the ramp's time has reached 1, when a start and
// a single step part ways.
struct EnemyRampCase {
  const char* Name;
  bool SingleStep;
  float BlendAfter;
};

class EnemyRampTest : public CharacterTest, public testing::WithParamInterface<EnemyRampCase> {};

TEST_P(EnemyRampTest, RampsAtItsOwnSpeedAndRunsOnAfterAStart) {
  const EnemyRampCase& c = GetParam();
  auto& enemy = Make<EnemyAnimationController>(Agent::AgentType::enemy, "Animators/Enemy");
  // A Speed of 6 makes the ramp last 1 / 6, about 0.17 s, which tells it apart from the avatar's
  // pace of 4.5.
  enemy.Speed = 6;
  // The curve ends at 0.5 on purpose. A start then has to go on to the full run of 1 by itself,
  // while a single step is still at the curve's last value. A curve ending at 1 would give the
  // same blend for both.
  enemy.MoveCurve = engine::AnimationCurve::Linear(0, 0, 1, 0.5f);
  const double start = Now();
  enemy.PlayStartRun(c.SingleStep);
  ASSERT_TRUE(StepUntil([&] { return enemy.MoveTime() >= 1; }, 1));
  EXPECT_NEAR(Now() - start, 1 / 6.0, 1.5 * Frame);
  Step(2);
  EXPECT_FLOAT_EQ(Animator->GetFloat("WalkBlend"), c.BlendAfter);
  EXPECT_TRUE(Animator->IsInState("Walk"));
}

INSTANTIATE_TEST_SUITE_P(Ramps, EnemyRampTest,
                         testing::Values(EnemyRampCase{"Start", false, 1}, EnemyRampCase{"SingleStep", true, 0.5f}),
                         CaseName());

// Play is the call under test, State the animator state it must lead to, and Length the time the
// agent then reports for it. Chase has a length of 0, as it is no timed animation.
struct EnemyPlayCase {
  const char* Name;
  std::function<void(EnemyAnimationController&)> Play;
  const char* State;
  float Length;
};

class EnemyPlayTest : public CharacterTest, public testing::WithParamInterface<EnemyPlayCase> {};

TEST_P(EnemyPlayTest, EntersItsAnimationWithItsLength) {
  const EnemyPlayCase& c = GetParam();
  auto& enemy = Make<EnemyAnimationController>(Agent::AgentType::enemy, "Animators/Enemy");
  c.Play(enemy);
  // A single frame must be enough to enter the state, as the length is read from the animation
  // that is then current.
  Step();
  EXPECT_TRUE(Animator->IsInState(c.State));
  EXPECT_FLOAT_EQ(Character->GetCurrentAnimLength(), c.Length);
}

INSTANTIATE_TEST_SUITE_P(
    Plays, EnemyPlayTest,
    testing::Values(EnemyPlayCase{"Catch", [](EnemyAnimationController& e) { e.PlayCatch(); }, "Catch", 1.5f},
                    EnemyPlayCase{"WakeUp", [](EnemyAnimationController& e) { e.PlayWakeup(); }, "WakeUp", 1.5f},
                    EnemyPlayCase{"LostTracks", [](EnemyAnimationController& e) { e.PlayLostTracks(); }, "LostTracks",
                                  2.0f},
                    EnemyPlayCase{"Chase", [](EnemyAnimationController& e) { e.ChaseTrigger(); }, "Chase", 0.0f}),
    CaseName());

// The reset comes one frame into LostTracks, an animation of 2 s, so the return to Idle cannot be
// its natural end. The blend is checked as well, because a value left above 0 would not match a
// standing enemy.
TEST_F(CharacterTest, EnemyResetGoesBackToStanding) {
  auto& enemy = Make<EnemyAnimationController>(Agent::AgentType::enemy, "Animators/Enemy");
  enemy.PlayLostTracks();
  Step();
  enemy.ResetAnimator();
  Step();
  EXPECT_TRUE(Animator->IsInState("Idle"));
  EXPECT_FLOAT_EQ(Animator->GetFloat("WalkBlend"), 0);
}

}  // namespace
}  // namespace padvinder::agents_test
