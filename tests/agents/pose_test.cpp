// The characters' body language: the poses of the animation states, and the rig that puts the
// walk and the poses on a model's limbs.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "agent_fixture.h"
#include "agents/character_pose.h"
#include "agents/pose_rig.h"
#include "engine/vector_near.h"
#include "platform/mesh_renderer.h"
#include "platform/transform.h"
#include "support/case_name.h"

namespace padvinder::agents_test {
namespace {

// Checks body language at two levels. The table feeds PoseFor a state name, time and blend and
// tests the resulting Pose with a predicate; the rig tests put poses on the transforms of a small
// model and measure where the limbs point. In the rig tests the animator's parameters and state
// choose the pose as the world steps, except where Apply is called directly. Many comparisons are
// bounds, so amplitudes can be tuned while the gesture stays recognisable.
struct PoseCase {
  const char* Name;
  PoseInput In;
  std::function<bool(const Pose&)> Holds;
};

class PoseTableTest : public testing::TestWithParam<PoseCase> {};

TEST_P(PoseTableTest, ShowsWhatTheCharacterDoes) {
  const Pose pose = PoseFor(GetParam().In);
  EXPECT_TRUE(GetParam().Holds(pose)) << "swing " << pose.Swing << ", lift " << pose.Lift << ", scale " << pose.Scale.x
                                      << "/" << pose.Scale.y << ", arms " << pose.ArmLeft << "/" << pose.ArmRight
                                      << ", legs " << pose.LegSpread << ", head " << pose.HeadTurn;
}

// Fills the last two inputs with 0 and false; the victory case, which needs them, builds its input
// in full.
PoseInput In(const char* state, float time, float blend = 0, float phase = 0) {
  return {state, time, blend, phase, 0, false};
}

bool AtRest(const Pose& p) {
  // The height may stray from 1 by less than 0.03, which leaves room for a breath; the swing, lift
  // and angles must be exactly 0.
  return p.Swing == 0 && p.Lift == 0 && p.ArmLeft == 0 && p.ArmRight == 0 && p.LegSpread == 0 && p.HeadTurn == 0 &&
         std::abs(p.Scale.y - 1) < 0.03f;
}

// The walking cases pin the blend: 0 and -1 stand still even with the phase at 0.25, 0.5 swings by
// 0.5 and 1 swings fully. A name without a pose, such as Hidden, falls back to rest.
INSTANTIATE_TEST_SUITE_P(
    States, PoseTableTest,
    testing::Values(
        PoseCase{"StandingInTheWalkIsStill", In("Run", 0.3f, 0, 0.25f), AtRest},
        PoseCase{"TheFidgetsNegativeBlendDoesNotWalk", In("Run", 0.3f, -1, 0.25f), AtRest},
        PoseCase{"HalfABlendIsHalfASwing", In("Run", 0.3f, 0.5f, 0.3f),
                 [](const Pose& p) { return p.Swing == 0.5f && p.Phase == 0.3f; }},
        PoseCase{"TheWalkBobs", In("Walk", 0, 1, 0), [](const Pose& p) { return p.Lift == BobHeight; }},
        PoseCase{"TheChaseWalks", In("Chase", 0, 1, 0.1f), [](const Pose& p) { return p.Swing == 1; }},
        PoseCase{"IdleBreathes", In("Idle", 0.25f),
                 [](const Pose& p) { return std::abs(p.Scale.y - 1) > 0.015f && p.Lift == 0; }},
        PoseCase{"AJumpCrouchesFirst", In("JumpStart", 0.25f),
                 [](const Pose& p) { return p.Scale.y < 0.8f && p.Scale.x > 1; }},
        PoseCase{"AJumpLeavesStretched", In("JumpStart", 1),
                 [](const Pose& p) { return p.Scale.y > 1.1f && p.ArmLeft > 150; }},
        PoseCase{"InTheAirTheArmsAreUp", In("JumpLoop", 0.5f),
                 [](const Pose& p) { return p.ArmLeft > 150 && p.ArmRight > 150 && p.LegSpread > 0; }},
        PoseCase{"ALandingSquashes", In("JumpEnd", 0.5f), [](const Pose& p) { return p.Scale.y < 0.8f; }},
        PoseCase{"ATeleportStretchesThin", In("TeleportUp", 1),
                 [](const Pose& p) { return p.Scale.y > 2 && p.Scale.x < 0.2f && p.Lift > 0; }},
        PoseCase{"AnArrivalEndsWhole", In("TeleportDown", 1), AtRest},
        PoseCase{"ABoostSlidesLowWithTheArmsBack", In("BoostLoop", 0.5f),
                 [](const Pose& p) { return p.Scale.y < 0.85f && p.ArmLeft < -45 && p.LegSpread > 20; }},
        PoseCase{"ABoostEndsUpright", In("BoostEnd", 1), AtRest},
        PoseCase{"ALeverPullReaches", In("LeverPull", 0.5f),
                 [](const Pose& p) { return p.ArmLeft >= 80 && p.ArmRight >= 80; }},
        PoseCase{"ACatchHops", In("Collect", 0.5f), [](const Pose& p) { return p.Lift > 0.2f && p.ArmLeft > 140; }},
        PoseCase{"AVictoryCheersInAnyState", PoseInput{"Idle", 0, 0, 0, 0.175f, true},
                 [](const Pose& p) { return p.Lift > 0.2f && p.ArmLeft > 150; }},
        PoseCase{"AStartledEnemyHops", In("Exclamation", 0.5f), [](const Pose& p) { return p.Lift > 0.2f; }},
        PoseCase{"ASearchLooksAround", In("LostTracks", 1.0f / 6), [](const Pose& p) { return p.HeadTurn > 45; }},
        PoseCase{"APounceReachesOut", In("Catch", 0.5f), [](const Pose& p) { return p.ArmLeft > 90; }},
        PoseCase{"AWakingEnemyStretches", In("WakeUp", 0.5f),
                 [](const Pose& p) { return p.ArmLeft > 160 && p.Scale.y > 1.1f; }},
        PoseCase{"AnUnknownStateRests", In("Hidden", 0.5f), AtRest}),
    testing_support::CaseName());

TEST(MarkScaleTest, PopsPastItsSizeAndSettles) {
  // The pop starts from nothing, passes 1.2 at 0.15 and is back at 1 by 0.3.
  EXPECT_EQ(MarkScale(0), 0);
  EXPECT_GT(MarkScale(0.15f), 1.2f);
  EXPECT_NEAR(MarkScale(0.3f), 1, 1e-4f);
  for (float t = 0.3f; t < 3; t += 0.1f) EXPECT_NEAR(MarkScale(t), 1, 0.07f) << t;
}

// The avatar of the agent fixture with a small model: arms and legs under its "Model".
class PoseRigTest : public AgentFixture {
 protected:
  PoseRigTest() {
    Grid.Walkable(Vector3(0, 0, 0));
    Load();
    MakeAvatar(Vector3(0, 0, 0));
    engine::Transform& model = *Avatar->GetTransform().Find("Model");
    PoseRig& rig = Anim->Rig;
    rig.Figure = &model;
    rig.ArmLeft = &Limb("ArmLeft", model, Vector3(-0.2f, 0.5f, 0));
    rig.ArmRight = &Limb("ArmRight", model, Vector3(0.2f, 0.5f, 0));
    rig.LegLeft = &Limb("LegLeft", model, Vector3(-0.1f, 0.2f, 0));
    rig.LegRight = &Limb("LegRight", model, Vector3(0.1f, 0.2f, 0));
    rig.Head = &Limb("Head", model, Vector3(0, 0.9f, 0));
    // Ready comes last, after all limbs are in place and assigned, so the avatar is not made ready
    // with a half-filled rig.
    Ready();
  }
  engine::Transform& Limb(const char* name, engine::Transform& parent, Vector3 at) {
    engine::GameObject& limb = World().CreateObject(name, &parent);
    limb.GetTransform().SetLocalPosition(at);
    limb.AddComponent<engine::MeshRenderer>().Size = {0.1f, 0.3f, 0.1f};
    return limb.GetTransform();
  }
  // How far forward a limb's lower end points: 1 straight ahead, -1 straight behind.
  static float Forward(const engine::Transform* limb) { return (limb->LocalRotation() * Vector3::down).z; }
  // Where the top of the limb's mesh (its shoulder or hip) is.
  static Vector3 Top(const engine::Transform* limb) {
    // The mesh is 0.3 high, so its end lies 0.15 above the centre; 0.135 is a little inside it. A
    // change of the size in Limb has to be carried over here.
    return limb->LocalPosition() + limb->LocalRotation() * Vector3(0, 0.135f, 0);
  }
  void Walk(float blend) {
    // Set again before every step, so the frame starts from this blend whatever the last one left
    // in the parameter.
    AvatarAnimator->SetFloat("WalkBlend", blend);
    Step();
  }
  PoseRig& Rig() { return Anim->Rig; }
};

TEST_F(PoseRigTest, LimbsSwingWithTheWalkingBlendAndRestAtIdle) {
  const Vector3 shoulder = Top(Rig().ArmLeft);
  const Vector3 hip = Top(Rig().LegLeft);
  float most = 0;
  for (int frame = 0; frame < 60; ++frame) {
    Walk(1);
    const float leg = Forward(Rig().LegLeft);
    most = std::max(most, leg);
    // Each leg against the other, each arm against the leg of its side.
    EXPECT_NEAR(Forward(Rig().LegRight), -leg, 1e-4f);
    // Near the middle of the swing both values approach 0 and the sign says little, so only clear
    // swings are compared.
    if (std::abs(leg) > 0.05f) {
      EXPECT_LT(leg * Forward(Rig().ArmLeft), 0) << frame;
    }
    // The limbs turn about their shoulders and hips.
    EXPECT_TRUE(engine_test::Near(Top(Rig().ArmLeft), shoulder, 1e-4f));
    EXPECT_TRUE(engine_test::Near(Top(Rig().LegLeft), hip, 1e-4f));
  }
  // The forward part of a limb turned by an angle is its sine: 30 degrees would give 0.5. The
  // slack covers a widest point that falls between two frames.
  EXPECT_NEAR(most, std::sin(LegSwingDegrees * engine::Mathf::Deg2Rad), 0.02f) << "a full stride in 0.6 s";
  EXPECT_GT(Rig().Figure->LocalPosition().y, -1e-6f);

  // One step at blend 0 is enough to hang straight again, with no easing out.
  Walk(0);
  for (const engine::Transform* limb : {Rig().ArmLeft, Rig().ArmRight, Rig().LegLeft, Rig().LegRight}) {
    EXPECT_NEAR(Forward(limb), 0, 1e-5f) << limb->Owner().Name();
  }
  EXPECT_TRUE(engine_test::Near(Rig().Figure->LocalPosition(), Vector3::zero, 1e-6f));
}

TEST_F(PoseRigTest, HalfABlendSwingsLess) {
  float full = 0, half = 0;
  for (int frame = 0; frame < 60; ++frame) {
    Walk(1);
    full = std::max(full, Forward(Rig().LegLeft));
  }
  // Twice the frames of the full walk, leaving time to reach the widest point should the stride be
  // slower.
  for (int frame = 0; frame < 120; ++frame) {
    Walk(0.5f);
    half = std::max(half, Forward(Rig().LegLeft));
  }
  // Half the blend halves the angle, not its sine; for 30 degrees that is sin 15, about 0.26, not
  // 0.25.
  EXPECT_NEAR(half, std::sin(LegSwingDegrees / 2 * engine::Mathf::Deg2Rad), 0.02f);
  EXPECT_LT(half, full);
}

TEST_F(PoseRigTest, APoseRaisesTheArmsForwardAndSquashesTheFigure) {
  Pose pose;
  pose.ArmLeft = 90;
  pose.ArmRight = 180;
  pose.LegSpread = 30;
  pose.HeadTurn = 90;
  pose.Lift = 0.2f;
  pose.Scale = {1.2f, 0.7f, 1.2f};
  // Applied directly and not followed by a step, because stepping would pose the rig from the
  // animator's state again.
  Rig().Apply(pose);
  EXPECT_NEAR(Forward(Rig().ArmLeft), 1, 1e-4f) << "straight ahead";
  // An arm turned by 180 points overhead, where its forward part is 0, so the height is measured
  // instead.
  EXPECT_NEAR((Rig().ArmRight->LocalRotation() * Vector3::down).y, 1, 1e-4f) << "straight up";
  // A spread of 30 moves one leg 30 degrees forward and the other as far back: sin 30 is 0.5, just
  // past the bound.
  EXPECT_GT(Forward(Rig().LegLeft), 0.45f);
  EXPECT_LT(Forward(Rig().LegRight), -0.45f);
  EXPECT_NEAR((Rig().Head->LocalRotation() * Vector3::forward).x, -1, 1e-4f) << "turned to the left";
  EXPECT_TRUE(engine_test::Near(Rig().Figure->LocalPosition(), Vector3(0, 0.2f, 0), 1e-6f));
  EXPECT_TRUE(engine_test::Near(Rig().Figure->LocalScale(), Vector3(1.2f, 0.7f, 1.2f), 1e-6f));
}

TEST_F(PoseRigTest, TheAnimatorsStateChoosesThePose) {
  AvatarAnimator->SetBool("Jump", true);
  AvatarAnimator->SetBool("Jump_Loop", true);
  // Eight frames are enough to enter JumpStart and be well into the crouch, yet not to leave it;
  // the next line checks the state.
  Step(8);
  ASSERT_TRUE(AvatarAnimator->IsInState("JumpStart"));
  EXPECT_LT(Rig().Figure->LocalScale().y, 0.9f) << "the crouch";
  Anim->PlayVictory();
  Step(10);
  EXPECT_GT(Forward(Rig().ArmLeft), -0.99f);
  EXPECT_GT((Rig().ArmLeft->LocalRotation() * Vector3::down).y, 0.8f) << "arms up";
}

}  // namespace
}  // namespace padvinder::agents_test
