// The special moves that pads ask for: teleport, boost and jump, with their missing-capability
// refusals, cancelling them, and the debug teleport.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "agent_fixture.h"
#include "grid/helper.h"

namespace padvinder::agents_test {
namespace {

using testing::ElementsAre;
using Type = GridPoint::PointTypeName;
using grid_test::GridBuilder;

// Builds small grids with a special pad, lets the avatar walk onto it or calls the move directly,
// and steps frames until the expected action state or position appears. The tests build the grid
// first, then call Load, MakeAvatar and Ready; those that check finishes subscribe before starting
// the move. Walkway lays the plain points around the pads, and some derived fixtures add their own
// Build. Timings are read from Now() and compared within a few frames, since states are seen only
// between steps.
class MovesTest : public AgentFixture {
 protected:
  // Points along +x from `from`, half a unit apart, linked both ways to each other and to
  // `first`; the last one.
  GridPoint& Walkway(GridPoint& first, float from, int count) {
    // For example, Walkway(first, 1, 2) adds x = 1 and x = 1.5 and returns the latter; a count of
    // 0 would return first itself.
    GridPoint* previous = &first;
    for (int i = 0; i < count; ++i) {
      GridPoint& point = Grid.Walkable(Vector3(from + 0.5f * static_cast<float>(i), 0, 0));
      GridBuilder::TwoWay(*previous, point);
      previous = &point;
    }
    return *previous;
  }
  // Notes the states of the finished actions.
  std::vector<State>& NoteFinishes() {
    PlayerAgent::OnActionDone.Subscribe([this](Vector3, bool, State s) { _finished.push_back(s); }, Avatar);
    // A reference to the member, so a caller that takes it before the move sees the finishes that
    // arrive later.
    return _finished;
  }

 private:
  std::vector<State> _finished;
};

TEST_F(MovesTest, TeleporterSendsTheAvatarAcrossOnceAndNotBack) {
  GridPoint& start = Grid.Walkable(Vector3(0, 0, 0));
  GridPoint& near = Grid.Movement(Vector3(0.5f, 0, 0), Type::teleporter, Vector3(3, 0, 0));
  // The pads point at each other, so an arrival that chained like a walk would send the avatar
  // straight back.
  GridPoint& far = Grid.Movement(Vector3(3, 0, 0), Type::teleporter, Vector3(0.5f, 0, 0));
  GridBuilder::TwoWay(start, near);
  Walkway(far, 3.5f, 1);
  Load();
  MakeAvatar(Vector3(0, 0, 0));
  Ready();
  const auto& finished = NoteFinishes();

  ASSERT_TRUE(Avatar->TryMoveTo(Vector3(0.5f, 0, 0)));
  ASSERT_TRUE(StepUntil([&] { return Avatar->ActionState() == State::TeleportUp; }, 1));
  EXPECT_EQ(AvatarAt(), Vector3(0.5f, 0.17f, 0)) << "agents stand on the pad";
  const double departed = Now();
  ASSERT_TRUE(StepUntil([&] { return AvatarAt().x > 1; }, 2));
  // The departure animation starts in the frame after the arrival and ends the frame before.
  EXPECT_NEAR(Now() - departed, 1.0, 3 * Frame);
  EXPECT_EQ(AvatarAt(), Vector3(3, 0.17f, 0));

  StepSeconds(3);
  EXPECT_EQ(AvatarAt(), Vector3(3, 0.17f, 0));
  EXPECT_EQ(Avatar->ActionState(), State::Idle);
  EXPECT_THAT(finished, ElementsAre(State::TeleportDown));
  // One line and one pair of sounds rule out a trip there and back, which the final position alone
  // would not.
  EXPECT_EQ(Log.Count("[Tile] Can teleport !  FLAAHSH"), 1);
  EXPECT_THAT(Sounds->Played, ElementsAre("TeleportDeparture", "TeleportArrival"));
}

struct MissingCase {
  const char* Name;
  Type Pad;
  Capabilities Without;
  const char* Line;  // nullptr: silent
};

class MissingCapabilityTest : public MovesTest, public testing::WithParamInterface<MissingCase> {};

TEST_P(MissingCapabilityTest, PadDoesNothing) {
  const MissingCase& c = GetParam();
  GridPoint& start = Grid.Walkable(Vector3(0, 0, 0));
  // The link's target, x = 2.5, is the last point of the walkway below: 1, 1.5, 2 and 2.5.
  GridPoint& pad = Grid.Movement(Vector3(0.5f, 0, 0), c.Pad, Vector3(2.5f, 0, 0));
  GridBuilder::TwoWay(start, pad);
  Walkway(pad, 1, 4);
  Load();
  const auto all = static_cast<std::int32_t>(Everything);
  // Clears the tested bit and keeps the others, so the refusal is down to the one capability that
  // is gone.
  MakeAvatar(Vector3(0.5f, 0, 0), static_cast<Capabilities>(all & ~static_cast<std::int32_t>(c.Without)));
  Ready();

  EXPECT_FALSE(Avatar->CheckChainAction(pad)) << "an arrival does not chain";
  // The action is then requested directly, past the check above, and must still be refused.
  Avatar->ChainAction(pad, true);
  StepSeconds(2);
  EXPECT_EQ(AvatarAt(), Vector3(0.5f, 0, 0));
  EXPECT_EQ(Avatar->ActionState(), State::Idle);
  if (c.Line != nullptr) {
    EXPECT_TRUE(Log.Contains(c.Line));
  }
  EXPECT_FALSE(Log.Contains("FLAAHSH") || Log.Contains("WOOOOSHHH"));
}

INSTANTIATE_TEST_SUITE_P(
    Pads, MissingCapabilityTest,
    testing::Values(MissingCase{"Teleporter", Type::teleporter, Capabilities::Teleport, "[Tile] Can't teleport"},
                    MissingCase{"Boost", Type::boost, Capabilities::Boost, "[Tile] Can't bost !  woshee...."},
                    MissingCase{"Jump", Type::jump, Capabilities::Jump, nullptr}),
    CaseName());

// Boost pads from x = 0.5 and, unless `single`, again from x = 2, each sliding on along +x; the
// run ends at x = 4.
class BoostTest : public MovesTest {
 protected:
  void Build(bool single) {
    GridPoint& start = Grid.Walkable(Vector3(0, 0, 0));
    GridPoint& first = Grid.Movement(Vector3(0.5f, 0, 0), Type::boost, Vector3(1, 0, 0));
    GridBuilder::TwoWay(start, first);
    GridPoint& before = Walkway(first, 1, 2);
    // A point stands at x = 2 either way, so the run from 1 to 4 has no gap; only the kind of
    // point differs.
    GridPoint& second =
        single ? Grid.Walkable(Vector3(2, 0, 0)) : Grid.Movement(Vector3(2, 0, 0), Type::boost, Vector3(2.5f, 0, 0));
    GridBuilder::TwoWay(before, second);
    Walkway(second, 2.5f, 4);
    Load();
    MakeAvatar(Vector3(0, 0, 0));
    Ready();
  }
  // How many times the avatar's animator entered `state` while stepping `seconds`.
  int Entries(const char* state, double seconds) {
    int entries = 0;
    bool in = AvatarAnimator->IsInState(state);
    const double until = Now() + seconds;
    while (Now() < until) {
      Step();
      const bool now = AvatarAnimator->IsInState(state);
      // Counts the change from out to in: out, in, in, out, in gives 2. A state entered and left
      // within one step would be missed.
      entries += now && !in ? 1 : 0;
      in = now;
    }
    return entries;
  }
};

TEST_F(BoostTest, SecondPadSlidesOnWithoutANewWindUp) {
  Build(false);
  const auto& finished = NoteFinishes();
  ASSERT_TRUE(Avatar->TryMoveTo(Vector3(0.5f, 0, 0)));

  // Two pads but one wind-up; the two log lines below show that the second pad did act.
  EXPECT_EQ(Entries("BoostStart", 4), 1);
  EXPECT_EQ(AvatarAt(), Vector3(4, 0, 0));
  EXPECT_EQ(Avatar->ActionState(), State::Idle);
  // The walk onto the pad chained the boost instead of finishing.
  EXPECT_THAT(finished, ElementsAre(State::BoostEnd));
  EXPECT_EQ(Log.Count("[Tile] Can boooost !  WOOOOSHHH"), 2);
}

TEST_F(BoostTest, CancelStopsTheSlideWhereItIsOnTheLattice) {
  Build(true);
  ASSERT_TRUE(Avatar->TryMoveTo(Vector3(0.5f, 0, 0)));
  ASSERT_TRUE(StepUntil([&] { return Avatar->ActionState() == State::Boosting && AvatarAt().x > 0.8f; }, 2));
  Step(4);
  const Vector3 sliding = AvatarAt();
  // The run goes on to x = 4, so this makes sure the cancel meets a slide still under way.
  ASSERT_LT(sliding.x, 3.0f);

  Avatar->CancelMove(true);
  // No step lies between the cancel and this check: the snap happens inside the call, to the
  // nearest half unit on each axis, so x = 1.3 would become 1.5.
  EXPECT_EQ(AvatarAt(), Helper::RoundToHalf(sliding));
  const Vector3 stopped = AvatarAt();
  StepSeconds(3);
  EXPECT_EQ(AvatarAt(), stopped);
  EXPECT_FALSE(AvatarAnimator->GetBool("Boost"));
  EXPECT_FALSE(AvatarAnimator->GetBool("Boost_Loop"));
  EXPECT_EQ(Avatar->ActionState(), State::Idle) << "the slide animation's end lets the avatar stand";
}

// A jump pad at x = 0.5 linked to a point `length` farther along +x.
class JumpTest : public MovesTest {
 protected:
  void Build(float length) {
    GridPoint& start = Grid.Walkable(Vector3(0, 0, 0));
    GridPoint& pad = Grid.Movement(Vector3(0.5f, 0, 0), Type::jump, Target(length));
    GridBuilder::TwoWay(start, pad);
    // Gets no TwoWay link: the pad's target is the only way here, so arriving proves the jump.
    Grid.Walkable(Target(length));
    Load();
    MakeAvatar(Vector3(0, 0, 0));
    // A bump: up to the jump's height halfway, down again at the end.
    Avatar->Parameters.curveJumpHeigth = engine::AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
    Ready();
  }
  static Vector3 Target(float length) { return Vector3(0.5f + length, 0, 0); }
};

struct JumpCase {
  const char* Name;
  float Length;
  // The expected peak height; divided by 3 it is the expected flight time in seconds. Both cases
  // expect half the length.
  float L;
};

class JumpLengthTest : public JumpTest, public testing::WithParamInterface<JumpCase> {};

TEST_P(JumpLengthTest, FliesForLOverTheJumpSpeedAndRisesToL) {
  const JumpCase& c = GetParam();
  Build(c.Length);
  ASSERT_TRUE(Avatar->TryMoveTo(Vector3(0.5f, 0, 0)));
  ASSERT_TRUE(StepUntil([&] { return Avatar->ActionState() == State::Jumping; }, 2));
  const double takeOff = Now();
  float peak = 0;
  ASSERT_TRUE(StepUntil(
      [&] {
        peak = std::max(peak, AvatarAt().y);
        return Avatar->ActionState() != State::Jumping;
      },
      3));

  // For FourUnits that is 2 / 3 s aloft; the slack covers take-off and landing being noticed only
  // at frame steps.
  EXPECT_NEAR(Now() - takeOff, c.L / 3, 2 * Frame);
  // The curve's top can fall between two frames, hence the tolerance.
  EXPECT_NEAR(peak, c.L, 0.02f);
  EXPECT_EQ(AvatarAt(), Target(c.Length));
  EXPECT_TRUE(StepUntil([&] { return Avatar->ActionState() == State::Idle; }, 2));
}

INSTANTIATE_TEST_SUITE_P(Lengths, JumpLengthTest,
                         testing::Values(JumpCase{"TwoUnits", 2, 1}, JumpCase{"FourUnits", 4, 2}), CaseName());

TEST_F(JumpTest, CancelDuringTheJumpDoesNothing) {
  Build(2);
  ASSERT_TRUE(Avatar->TryMoveTo(Vector3(0.5f, 0, 0)));
  ASSERT_TRUE(StepUntil([&] { return Avatar->ActionState() == State::Jumping && AvatarAt().x > 1; }, 2));
  const Vector3 flying = AvatarAt();

  Avatar->CancelMove(true);
  EXPECT_EQ(AvatarAt(), flying) << "not snapped";
  EXPECT_TRUE(StepUntil([&] { return Avatar->ActionState() == State::Idle; }, 3));
  EXPECT_EQ(AvatarAt(), Target(2));
}

TEST_F(JumpTest, TooShortALinkLandsAtOnceAndSaysSo) {
  Build(0.5f);
  ASSERT_TRUE(Avatar->TryMoveTo(Vector3(0.5f, 0, 0)));
  ASSERT_TRUE(StepUntil([&] { return Avatar->ActionState() == State::Jumping; }, 2));
  Step(2);
  EXPECT_EQ(AvatarAt(), Target(0.5f));
  EXPECT_TRUE(Log.Contains("[Tile] Jump from (0.5, 0.0, 0.0) to (1.0, 0.0, 0.0) is too short to fly"))
      << testing::PrintToString(Log.Texts());
}

struct TriggerLandingCase {
  const char* Name;
  Type Pad;
  Vector3 Link;  // the boost's first point along +x, or the jump's target
  State Ends;
};

class TriggerLandingTest : public MovesTest, public testing::WithParamInterface<TriggerLandingCase> {};

// The move ends on a trigger at (2, 0, 0) whose bit moves a platform elsewhere.
TEST_P(TriggerLandingTest, SwitchesTheTriggerThenStandsIdleForTheNextTap) {
  const TriggerLandingCase& c = GetParam();
  const Vector3 trigger(2, 0, 0);
  const Vector3 aside(2, 0, 0.5f);
  GridPoint& start = Grid.Walkable(Vector3(0, 0, 0));
  GridPoint& pad = Grid.Movement(Vector3(0.5f, 0, 0), c.Pad, c.Link);
  GridBuilder::TwoWay(start, pad);
  GridPoint& landing = Grid.Trigger(trigger, ID::ID_3);
  // Points at 1 and 1.5 join the pad to the trigger for the boost to slide over; the jump's target
  // is the trigger itself.
  GridBuilder::TwoWay(Walkway(pad, 1, 2), landing);
  GridBuilder::TwoWay(landing, Grid.Walkable(aside));
  Grid.Walkable(Vector3(5, 0, 0));
  Grid.Walkable(Vector3(5, 0, 2));
  // The platform travels between points far from the pad and the trigger, so the avatar's route
  // uses none of them.
  const auto [carrier, other] = AddPlatform(ID::ID_3, Vector3(5, 0, 0), Vector3(5, 0, 2));
  Load();
  MakeAvatar(Vector3(0, 0, 0));
  Step();
  Ready();
  const auto& finished = NoteFinishes();

  ASSERT_TRUE(Avatar->TryMoveTo(Vector3(0.5f, 0, 0)));
  // Standing on the trigger is not enough: the platform has to be moving, which shows the trigger
  // was switched on landing.
  ASSERT_TRUE(StepUntil([&] { return AvatarAt() == trigger && carrier->InTransition; }, 5));
  EXPECT_TRUE(StepUntil([&] { return Avatar->ActionState() == State::Idle; }, 1))
      << "left in " << testing::PrintToString(Avatar->ActionState());
  EXPECT_THAT(finished, ElementsAre(c.Ends));

  // Reporting Idle is not enough; the avatar must take and finish a new walk, here half a unit to
  // the side.
  ASSERT_TRUE(Avatar->TryMoveTo(aside));
  EXPECT_TRUE(StepUntil([&] { return AvatarAt() == aside; }, 1)) << "the next tap walks";
}

INSTANTIATE_TEST_SUITE_P(Moves, TriggerLandingTest,
                         testing::Values(TriggerLandingCase{"Boost", Type::boost, Vector3(1, 0, 0), State::BoostEnd},
                                         TriggerLandingCase{"Jump", Type::jump, Vector3(2, 0, 0), State::JumpEnd}),
                         CaseName());

TEST_F(MovesTest, DebugTeleportPutsTheAvatarThereAtTheFramesEnd) {
  GridPoint& start = Grid.Walkable(Vector3(0, 0, 0));
  Walkway(start, 0.5f, 3);
  Load();
  MakeAvatar(Vector3(0, 0, 0));
  Ready();
  const auto& finished = NoteFinishes();

  Avatar->TeleportDebug(Vector3(1.5f, 0, 0));
  // Nothing moves during the call; the next step carries it out.
  EXPECT_EQ(AvatarAt(), Vector3(0, 0, 0));
  Step();
  EXPECT_EQ(AvatarAt(), Vector3(1.5f, 0, 0));
  // The debug teleport finishes as Idle, not as TeleportDown as a pad's does.
  EXPECT_THAT(finished, ElementsAre(State::Idle));

  // With only Move left the same call is refused, and the avatar stays where the first one put it.
  Avatar->Parameters.CapabilitiesMask = Capabilities::Move;
  Avatar->TeleportDebug(Vector3(0, 0, 0));
  Step();
  EXPECT_EQ(AvatarAt(), Vector3(1.5f, 0, 0));
  EXPECT_TRUE(Log.Contains("[Tile] Can't teleport"));
}

}  // namespace
}  // namespace padvinder::agents_test
