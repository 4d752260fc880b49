// The avatar's animation bridge: the state table of animation ends, the idle watchdog, the spawn,
// the walking-blend ramps, the idle fidget, facing, and the notifier behaviours.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "agent_fixture.h"
#include "agents/caster_animation_end.h"
#include "platform/animator_controller.h"
#include "platform/resources.h"

namespace padvinder::agents_test {
namespace {

using testing::ElementsAre;
using Mode = CameraModeControl::CameraMode;

// The grid is one walkable point under the avatar, as nothing here needs a real path. Begin is a
// separate call, not part of the constructor, because some tests must set BeforeWaking before the
// avatar is made, or must see it before Ready puts it in Idle.
class AnimationTest : public AgentFixture {
 protected:
  AnimationTest() { Grid.Walkable(Vector3(0, 0, 0)); }
  void Begin() {
    Load();
    MakeAvatar(Vector3(0, 0, 0));
    Ready();
    // Subscribed after Ready, so that nothing finished during the set-up gets into the list.
    PlayerAgent::OnActionDone.Subscribe([this](Vector3, bool, State s) { Finished.push_back(s); }, Avatar);
  }
  [[nodiscard]] float WalkBlend() const { return AvatarAnimator->GetFloat("WalkBlend"); }
  // The heading of the avatar's model about the vertical axis, in degrees.
  [[nodiscard]] float ModelYaw() const { return Avatar->GetTransform().Find("Model")->Rotation().EulerAngles().y; }
  std::vector<State> Finished;
};

// One row of the table: an animation ends while the agent is in From, and the agent must then be
// in To. Finished holds the states reported through OnActionDone, and is empty where the end is
// passed over in silence.
struct EndCase {
  const char* Name;
  State From;
  State To;
  std::vector<State> Finished;
};

class AnimationEndTableTest : public AnimationTest, public testing::WithParamInterface<EndCase> {};

// Calls AnimationEnded directly and steps no frame, so that the result comes from the state table
// alone and not from the animator or the watchdog.
TEST_P(AnimationEndTableTest, AdvancesTheState) {
  const EndCase& c = GetParam();
  Begin();
  Avatar->SetActionState(c.From);
  Avatar->AnimationEnded();
  EXPECT_EQ(Avatar->ActionState(), c.To);
  EXPECT_EQ(Finished, c.Finished);
}

// Three patterns show in the rows. An opening phase leads to its middle one without a report, as
// JumpStart does to Jumping. A closing phase leads to Idle and reports itself, as JumpEnd does.
// Idle, MoveStart and Moving stay as they are, so a stray animation end cannot break off a walk.
// Boosting and Jumping also fall back to Idle, but report nothing.
INSTANTIATE_TEST_SUITE_P(States, AnimationEndTableTest,
                         testing::Values(EndCase{"Spawn", State::Spawn, State::TeleportDown, {}},
                                         EndCase{"TeleportUp", State::TeleportUp, State::TeleportDown, {}},
                                         EndCase{"Dead", State::Dead, State::TeleportDown, {}},
                                         EndCase{"Idle", State::Idle, State::Idle, {}},
                                         EndCase{"MoveStart", State::MoveStart, State::MoveStart, {}},
                                         EndCase{"Moving", State::Moving, State::Moving, {}},
                                         EndCase{"MoveEnd", State::MoveEnd, State::Idle, {State::MoveEnd}},
                                         EndCase{
                                             "TeleportDown", State::TeleportDown, State::Idle, {State::TeleportDown}},
                                         EndCase{"Lever", State::Lever, State::Idle, {State::Lever}},
                                         EndCase{"BoostStart", State::BoostStart, State::Boosting, {}},
                                         EndCase{"Boosting", State::Boosting, State::Idle, {}},
                                         EndCase{"BoostEnd", State::BoostEnd, State::Idle, {State::BoostEnd}},
                                         EndCase{"JumpStart", State::JumpStart, State::Jumping, {}},
                                         EndCase{"Jumping", State::Jumping, State::Idle, {}},
                                         EndCase{"JumpEnd", State::JumpEnd, State::Idle, {State::JumpEnd}}),
                         CaseName());

// The message names the state reached, not the one left: the end of JumpStart logs Jumping. The
// list must match exactly, so a further message from SetActionState would fail the test too.
TEST_F(AnimationTest, JumpEndsAreLoggedWithTheNewState) {
  Begin();
  Avatar->SetActionState(State::JumpStart);
  Avatar->AnimationEnded();
  Avatar->SetActionState(State::JumpEnd);
  Avatar->AnimationEnded();
  EXPECT_THAT(Log.Texts(), ElementsAre("[Animation] [Player] [(Anim ended) Current agent state: Jumping]",
                                       "[Animation] [Player] [(Anim ended) Current agent state: Idle]"));
}

// AnimationStarts tells whether an animation start is signalled halfway through the wait, and
// After is the state expected once the 2 s are over.
struct WatchdogCase {
  const char* Name;
  bool AnimationStarts;
  State After;
};

class WatchdogTest : public AnimationTest, public testing::WithParamInterface<WatchdogCase> {};

// After a finished action, an agent that no animation moves on is Idle again after 2 s.
TEST_P(WatchdogTest, SetsIdleUnlessAnAnimationStarted) {
  const WatchdogCase& c = GetParam();
  Begin();
  Avatar->SetActionState(State::Lever);
  // The end of the Lever action starts the 2 s count. BoostStart is set after it, so the agent has
  // a state other than Idle for the watchdog to take away.
  Avatar->AnimationEnded();
  Avatar->SetActionState(State::BoostStart);
  StepSeconds(1);
  if (c.AnimationStarts) Avatar->AnimationStarted();
  StepSeconds(0.9);
  // Now 1.9 s after the finished action, just short of the limit. The next step goes to 2.1 s,
  // just beyond it, so the two checks enclose the 2 s from both sides.
  EXPECT_EQ(Avatar->ActionState(), State::BoostStart);
  StepSeconds(0.2);
  EXPECT_EQ(Avatar->ActionState(), c.After);
}

INSTANTIATE_TEST_SUITE_P(Watchdog, WatchdogTest,
                         testing::Values(WatchdogCase{"Quiet", false, State::Idle},
                                         WatchdogCase{"AnimationStarted", true, State::BoostStart}),
                         CaseName());

// Does not use Begin, because Ready would force the avatar out of Spawn. The subscription is
// therefore made here, before the first frame.
TEST_F(AnimationTest, SpawnAppearsThenLandsAndStandsIdle) {
  Load();
  MakeAvatar(Vector3(0, 0, 0));
  PlayerAgent::OnActionDone.Subscribe([this](Vector3, bool, State s) { Finished.push_back(s); }, Avatar);
  Step();
  AvatarAnimator->SetTrigger("Spawn");
  Step();
  EXPECT_FLOAT_EQ(Avatar->GetCurrentAnimLength(), 1.0f) << "the spawn animation's length";

  // Two seconds cover the spawn animation of 1 s and the landing after it. Spawn is missing from
  // the finished list because its end is not reported, as in the table above.
  EXPECT_THAT(StatesFor(2), ElementsAre(State::Spawn, State::TeleportDown, State::Idle));
  EXPECT_THAT(Finished, ElementsAre(State::TeleportDown));
  EXPECT_FLOAT_EQ(Avatar->GetCurrentAnimLength(), 0.0f) << "standing is no timed animation";
}

TEST_F(AnimationTest, StartRampLeavesARunningWalkAlone) {
  Begin();
  Avatar->SetActionState(State::Moving);
  // A value between 0 and 1 shows that the ramp neither restarts from 0 nor jumps to 1. The camera
  // must not be switched either, as the avatar is already walking.
  AvatarAnimator->SetFloat("WalkBlend", 0.7f);
  Anim->PlayStartRun(false);
  Step(10);
  EXPECT_FLOAT_EQ(WalkBlend(), 0.7f);
  EXPECT_THAT(Camera->Modes, testing::IsEmpty());
}

// The linear curve makes the blend equal to the ramp's time. The way down is timed: at a pace of
// 4.5 per second, going from 1 to 0 takes 1 / 4.5, about 0.22 s. The tolerance of one and a half
// frames is there because the end is noticed on a whole frame.
TEST_F(AnimationTest, RampsRaiseAndLowerTheWalkingBlendAtTheWalkingPace) {
  Begin();
  Anim->MoveCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  Anim->PlayStartRun(false);
  ASSERT_TRUE(StepUntil([&] { return WalkBlend() >= 1; }, 1));
  Step();
  EXPECT_FLOAT_EQ(Anim->MoveTime(), 1);
  EXPECT_THAT(Camera->Modes, ElementsAre(Mode::Game));
  // Half a second is more than twice the length of a ramp, so a blend that fell again by itself
  // would show here.
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(WalkBlend(), 1) << "a run keeps running";

  const double start = Now();
  Anim->PlayEndRun();
  ASSERT_TRUE(StepUntil([&] { return WalkBlend() <= 0; }, 1));
  EXPECT_NEAR(Now() - start, 1 / 4.5, 1.5 * Frame);
}

// With true, a single call raises the blend and lowers it again, with no call to PlayEndRun.
// PlayCine is set on the end cinematic, so the camera is asked for the Cinematic mode where a
// plain start asks for Game.
TEST_F(AnimationTest, SingleStepRampGoesUpAndDownAgain) {
  Begin();
  World().CreateObject("Ending").AddComponent<FakeEndCinematic>().PlayCine = true;
  Anim->MoveCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  Anim->PlayStartRun(true);
  ASSERT_TRUE(StepUntil([&] { return WalkBlend() >= 1; }, 1));
  ASSERT_TRUE(StepUntil([&] { return WalkBlend() <= 0; }, 1));
  EXPECT_THAT(Camera->Modes, ElementsAre(Mode::Cinematic)) << "while the end cinematic plays";
}

// Both times count from the moment the avatar stands idle. A fidget comes after 8 s without a
// reset, so a reset at 5 s moves it to 5 + 8 = 13 s.
struct FidgetCase {
  const char* Name;
  double ResetAt;  // seconds; below 0: never
  double FidgetAt;
};

class FidgetTest : public AnimationTest, public testing::WithParamInterface<FidgetCase> {};

TEST_P(FidgetTest, StartsAfterStandingIdleLongEnough) {
  const FidgetCase& c = GetParam();
  Begin();
  const double start = Now();
  ASSERT_TRUE(StepUntil(
      [&] {
        // StepUntil asks once per frame, and the window is one frame wide, so JumpEnd is called in
        // a single frame. Called on each later frame, it would keep resetting the count and the
        // fidget would not come.
        if (c.ResetAt >= 0 && Now() - start >= c.ResetAt && Now() - start < c.ResetAt + Frame) Anim->JumpEnd();
        return Anim->FidgetRunning();
      },
      20));
  EXPECT_NEAR(Now() - start, c.FidgetAt, 2 * Frame);
  EXPECT_THAT(Camera->Modes, ElementsAre(Mode::TurnAround)) << "the camera turns around the avatar";
  // By now the wait for the next fidget has been chosen: a whole number of seconds from 15 to 34,
  // in place of the first wait of 8.
  EXPECT_GE(Anim->TimeBeforeActionIdle, 15);
  EXPECT_LE(Anim->TimeBeforeActionIdle, 34);
  EXPECT_EQ(Anim->TimeBeforeActionIdle, std::floor(Anim->TimeBeforeActionIdle));
}

INSTANTIATE_TEST_SUITE_P(Fidgets, FidgetTest,
                         testing::Values(FidgetCase{"StandingStill", -1, 8},
                                         FidgetCase{"JumpEndResetsTheCount", 5, 13}),
                         CaseName());

// Follows one fidget through two sources that do not change together: the controller's
// FidgetRunning and the animator's state. The controller is done first, while the animator still
// has to play the fidget to its end.
TEST_F(AnimationTest, FidgetPlaysOnceAndTheAvatarStandsAgain) {
  Begin();
  ASSERT_TRUE(StepUntil([&] { return Anim->FidgetRunning(); }, 9));
  ASSERT_TRUE(StepUntil([&] { return AvatarAnimator->IsInState("Fidget"); }, 1));
  ASSERT_TRUE(StepUntil([&] { return !Anim->FidgetRunning(); }, 1));
  // The fidget drives the walking blend below zero, and its part is over once the blend has
  // reached -1.
  EXPECT_LE(WalkBlend(), -1);
  ASSERT_TRUE(StepUntil([&] { return AvatarAnimator->IsInState("Idle"); }, 3));
  EXPECT_FLOAT_EQ(WalkBlend(), 0.01f) << "the fidget's end lets the avatar stand";
  // A further second in Idle shows that the fidget is not entered again from a blend left below
  // zero.
  StepSeconds(1);
  EXPECT_TRUE(AvatarAnimator->IsInState("Idle"));
}

TEST_F(AnimationTest, WalkingStopsTheFidget) {
  Begin();
  ASSERT_TRUE(StepUntil([&] { return Anim->FidgetRunning(); }, 9));
  Avatar->SetActionState(State::MoveStart);
  Anim->PlayStartRun(false);
  // No frame is stepped in between, so the fidget must stop within the call itself. Otherwise it
  // and the start ramp would both drive the blend.
  EXPECT_FALSE(Anim->FidgetRunning());
  ASSERT_TRUE(StepUntil([&] { return WalkBlend() >= 1; }, 1));
}

// FormerYaw is the agent's heading before it wakes, and Aim is the point half a unit ahead in that
// direction: a yaw of 90 degrees gives (0.5, 0, 0).
struct FacingCase {
  const char* Name;
  float FormerYaw;
  Vector3 Aim;
};

class FacingSetUpTest : public AnimationTest, public testing::WithParamInterface<FacingCase> {};

TEST_P(FacingSetUpTest, AimsWhereTheAgentFacedAndUnturnsTheAgent) {
  const FacingCase& c = GetParam();
  Load();
  // The yaw has to be set before the avatar wakes, since the set-up takes the heading over into
  // the aim target and then turns the agent itself back to identity.
  BeforeWaking = [&](PlayerAgent& agent) { agent.GetTransform().SetLocalEulerAngles(Vector3(0, c.FormerYaw, 0)); };
  MakeAvatar(Vector3(0, 0, 0));
  Step(3);
  EXPECT_EQ(Avatar->GetTransform().LocalRotation(), engine::Quaternion::identity);
  EXPECT_EQ(Avatar->GetTransform().Find("AimTarget")->LocalPosition(), c.Aim);
}

INSTANTIATE_TEST_SUITE_P(Facings, FacingSetUpTest,
                         testing::Values(FacingCase{"Forward", 0, Vector3(0, 0, 0.5f)},
                                         FacingCase{"Right", 90, Vector3(0.5f, 0, 0)},
                                         FacingCase{"Back", 180, Vector3(0, 0, -0.5f)},
                                         FacingCase{"Left", 270, Vector3(-0.5f, 0, 0)}),
                         CaseName());

// AtOnce tells whether the whole turn is done in the first frame, which a RotationSpeed of 0
// stands for. It does not mean that the model stands still.
struct TurnCase {
  const char* Name;
  float RotationSpeed;
  bool AtOnce;
};

class TurnTest : public AnimationTest, public testing::WithParamInterface<TurnCase> {};

TEST_P(TurnTest, ModelTurnsTowardTheLookAtPoint) {
  const TurnCase& c = GetParam();
  Load();
  BeforeWaking = [&](PlayerAgent& agent) { agent.Parameters.RotationSpeed = c.RotationSpeed; };
  MakeAvatar(Vector3(0, 0, 0));
  Ready();
  ASSERT_NEAR(ModelYaw(), 0, 1e-3);

  Anim->SetLookAtPos(Vector3(1, 0, 0));
  Step();
  // The aim target moves to the new point at once in both cases. Just the model's turn toward it
  // is smoothed.
  EXPECT_EQ(Avatar->GetTransform().Find("AimTarget")->LocalPosition(), Vector3(1, 0, 0));
  if (c.AtOnce) {
    EXPECT_NEAR(ModelYaw(), 90, 0.01);
  } else {
    // After one frame a smoothed turn must have begun but be less than half done. The check after
    // 2 s then makes sure that it arrives.
    EXPECT_GT(ModelYaw(), 1);
    EXPECT_LT(ModelYaw(), 45);
  }
  StepSeconds(2);
  EXPECT_NEAR(ModelYaw(), 90, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Turns, TurnTest,
                         testing::Values(TurnCase{"RotationSpeedZero", 0, true}, TurnCase{"Smooth", 10, false}),
                         CaseName());

// The agent's own position gives no direction to look in, so the call must keep the former aim.
// The first call sets an aim that differs from the starting one, which makes a reset visible.
TEST_F(AnimationTest, LookingAtItsOwnPositionLeavesTheAim) {
  Begin();
  Anim->SetLookAtPos(Vector3(1, 0, 0));
  Step();
  Anim->SetLookAtPos(AvatarAt());
  Step();
  EXPECT_EQ(Avatar->GetTransform().Find("AimTarget")->LocalPosition(), Vector3(1, 0, 0));
}

// The agent's state and the animation are started separately, and five frames bring the animator
// into TeleportUp. CancelMove raises StopTeleport, which the animator sees on the next frame. By
// the end of that frame both the animator and the agent are in TeleportDown and the flag is down
// again.
TEST_F(AnimationTest, EarlyStopOfATeleportIsLetGoOfOnArrival) {
  Begin();
  Avatar->SetActionState(State::TeleportUp);
  Anim->PlayTeleport();
  Step(5);
  ASSERT_TRUE(AvatarAnimator->IsInState("TeleportUp"));

  Avatar->CancelMove(false);
  EXPECT_TRUE(AvatarAnimator->GetBool("StopTeleport"));
  Step();
  EXPECT_TRUE(AvatarAnimator->IsInState("TeleportDown")) << "the departure is cut short";
  EXPECT_EQ(Avatar->ActionState(), State::TeleportDown);
  EXPECT_FALSE(AvatarAnimator->GetBool("StopTeleport"));
  EXPECT_TRUE(StepUntil([&] { return Avatar->ActionState() == State::Idle; }, 1));
}

// Needs no avatar: the notifiers belong to the animator's own controller. Each one adds to the
// same counter, so a total of 1 means that a single notifier fired, and once. It must come later
// than 0.5 s after the trigger and no later than 1.5 s.
TEST_F(AnimationTest, CasterAnimationEndTellsWhenTheTurnEnds) {
  engine::Resources content(testing_support::ProjectContent());
  auto& animator = World().CreateObject("Caster").AddComponent<engine::Animator>();
  animator.SetController(engine::AnimatorController::Load(content, "Animators/LightCaster"));
  const auto notifiers = animator.GetBehaviours<CasterAnimationEnd>();
  ASSERT_FALSE(notifiers.empty());
  int ended = 0;
  for (CasterAnimationEnd* n : notifiers) n->OnCasterAnimationEnd.Subscribe([&] { ++ended; });
  Step();
  animator.SetTrigger("Trigger");
  StepSeconds(0.5);
  EXPECT_EQ(ended, 0);
  StepSeconds(1);
  EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace padvinder::agents_test
