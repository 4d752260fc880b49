// Walking: the step roles and their timings, rerouting, refused walks, the walk announcements
// of the avatar, and a tap on the trigger under it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "agent_fixture.h"

namespace padvinder::agents_test {
namespace {

using testing::ElementsAre;
using Type = GridPoint::PointTypeName;

// Drives an avatar over small hand-built grids, frame by frame in game time, and checks where it
// stands, which action states it passes and what it reports. A test adds its points first, then
// calls Load, MakeAvatar and Ready, and only after that asks for walks with TryMoveTo.
// Subscriptions are made before the first tap, so no early event is missed. Line gives most tests
// their ground, and StartLongWalk and SecondsTo build on the same fixture for the reroute and
// timing tests.
class WalkTest : public AgentFixture {
 protected:
  // Walkable points from (from, 0, 0) along +x, half a unit apart, linked both ways.
  std::vector<GridPoint*> Line(int count, float from = 0) {
    std::vector<GridPoint*> line;
    for (int i = 0; i < count; ++i) {
      // Multiples of 0.5 are exact in float, so the tests can compare positions with ==. Line(15,
      // 0.5f) ends at 0.5 + 14 * 0.5 = 7.5.
      line.push_back(&Grid.Walkable(Vector3(from + 0.5f * static_cast<float>(i), 0, 0)));
      if (i > 0) grid_test::GridBuilder::TwoWay(*line[i - 1], *line[i]);
    }
    return line;
  }
  // The avatar five frames into a walk from (0, 0, 0) to (2, 0, 0) along a line of five points.
  void StartLongWalk() {
    Line(5);
    Load();
    MakeAvatar(Vector3(0, 0, 0));
    Ready();
    ASSERT_TRUE(Avatar->TryMoveTo(Vector3(2, 0, 0)));
    // Five frames have to leave the avatar inside the first step, past x = 0 and short of 0.5. The
    // reroute tests depend on that.
    Step(5);
  }
  // Game seconds from now until the avatar stands at `position`, or -1.
  double SecondsTo(Vector3 position, double most = 3) {
    const double start = Now();
    // On a timeout the -1 lies far from any duration expected here, so the caller's EXPECT_NEAR
    // fails.
    return StepUntil([&] { return AvatarAt() == position; }, most) ? Now() - start : -1;
  }
};

TEST_F(WalkTest, StepsThroughStartMiddleAndEndAtTheWalkingPace) {
  Line(4);
  Load();
  MakeAvatar(Vector3(0, 0, 0));
  Ready();
  std::vector<State> finished;
  PlayerAgent::OnActionDone.Subscribe([&](Vector3, bool, State s) { finished.push_back(s); }, Avatar);

  ASSERT_TRUE(Avatar->TryMoveTo(Vector3(1.5f, 0, 0)));
  // The list starts with the state TryMoveTo has already set, before any frame runs. That also
  // gives the loop a last element to compare with.
  std::vector<State> states{Avatar->ActionState()};
  std::vector<double> arrivals;
  const double start = Now();
  for (int frame = 0; frame < 120; ++frame) {
    Step();
    if (Avatar->ActionState() != states.back()) states.push_back(Avatar->ActionState());
    const float x = AvatarAt().x;
    // The next mark follows from the arrivals so far: 0.5, then 1, then 1.5. After three the size
    // check stops the recording, so standing at the end adds nothing.
    if (arrivals.size() < 3 && x >= 0.5f * static_cast<float>(arrivals.size() + 1)) arrivals.push_back(Now() - start);
  }

  EXPECT_THAT(states, ElementsAre(State::MoveStart, State::Moving, State::MoveEnd, State::Idle));
  ASSERT_EQ(arrivals.size(), 3U);
  // One step takes 1 / 4.5, about 0.222 s, so the arrivals are due at about 0.222, 0.444 and 0.667
  // s. An arrival is only seen at the end of a frame, hence the tolerance of one and a half
  // frames.
  const double step = 1 / 4.5;
  for (std::size_t i = 0; i < arrivals.size(); ++i) EXPECT_NEAR(arrivals[i], step * (i + 1), 1.5 * Frame) << i;
  EXPECT_EQ(AvatarAt(), Vector3(1.5f, 0, 0));
  // Three steps make one walk, and only its end is reported as done.
  EXPECT_THAT(finished, ElementsAre(State::MoveEnd));
}

struct StepCase {
  const char* Name;
  Vector3 To;
  // The type of the target point; the starting point is plain walkable in each case.
  Type ToType;
  double Seconds;
};

class StepDurationTest : public WalkTest, public testing::WithParamInterface<StepCase> {};

TEST_P(StepDurationTest, LastsOneOverTheSpeedOrLongerForLongSteps) {
  const StepCase& c = GetParam();
  GridPoint& from = Grid.Walkable(Vector3(0, 0, 0));
  GridPoint& to = Grid.Walkable(c.To, c.ToType);
  grid_test::GridBuilder::TwoWay(from, to);
  Load();
  MakeAvatar(Vector3(0, 0, 0));
  Ready();

  ASSERT_TRUE(Avatar->TryMoveTo(c.To));
  EXPECT_NEAR(SecondsTo(c.To), c.Seconds, 1.5 * Frame);
}

// The two long steps cover about 0.707 units instead of 0.5, and are expected to take 1 / 3.375,
// about 0.296 s, against 0.222 s. The time grows by a third, from the factor 0.75, and not in
// proportion to the length.
INSTANTIATE_TEST_SUITE_P(Steps, StepDurationTest,
                         testing::Values(StepCase{"Plain", Vector3(0.5f, 0, 0), Type::walkable, 1 / 4.5},
                                         StepCase{"Diagonal", Vector3(0.5f, 0, 0.5f), Type::walkable, 1 / (4.5 * 0.75)},
                                         StepCase{"StairsUp", Vector3(0.5f, 0.5f, 0), Type::stairs, 1 / (4.5 * 0.75)}),
                         CaseName());

TEST_F(WalkTest, RerouteFinishesTheStepUnderWayThenTakesTheNewPath) {
  StartLongWalk();
  // Both bounds matter: on a point there would be no step under way for the new path to wait for.
  ASSERT_GT(AvatarAt().x, 0.0f);
  ASSERT_LT(AvatarAt().x, 0.5f);

  ASSERT_TRUE(Avatar->TryMoveTo(Vector3(0, 0, 0)));
  float farthest = 0;
  bool idleAtStart = false;
  for (int frame = 0; frame < 120 && !idleAtStart; ++frame) {
    Step();
    farthest = std::max(farthest, AvatarAt().x);
    // Position and state are checked together, so the loop ends only when the walk back is over
    // and not on merely reaching the point.
    idleAtStart = AvatarAt() == Vector3(0, 0, 0) && Avatar->ActionState() == State::Idle;
  }
  EXPECT_TRUE(idleAtStart);
  // It reached the point it was walking to, and went no farther.
  EXPECT_FLOAT_EQ(farthest, 0.5f);
}

TEST_F(WalkTest, RerouteToThePointUnderWayEndsTheRunThere) {
  StartLongWalk();
  // The new target is the point the avatar is already heading for, so the old path to x = 2 is cut
  // short without a turn.
  ASSERT_TRUE(Avatar->TryMoveTo(Vector3(0.5f, 0, 0)));

  EXPECT_TRUE(StepUntil([&] { return Avatar->ActionState() == State::Idle; }, 1));
  EXPECT_EQ(AvatarAt(), Vector3(0.5f, 0, 0));
  // The blend gets half a second after idle to run down before it is read.
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(Anim->MoveTime(), 0.0f) << "the walking blend ramps down";
}

struct LastStepCase {
  const char* Name;
  Vector3 FirstTarget;  // one step away: a single step; farther: the last step of a walk
};

class LastStepRerouteTest : public WalkTest, public testing::WithParamInterface<LastStepCase> {};

// A tap during the walk's last step sends the avatar on, farther than the idle watchdog's 2 s.
TEST_P(LastStepRerouteTest, WalksOnAndFinishesOnceAtTheRealEnd) {
  const LastStepCase& c = GetParam();
  // Sixteen points reach x = 7.5. From either first target at least 13 steps remain, about 2.9 s
  // at 0.222 s each, which is longer than the 2 s of the watchdog.
  Line(16);
  Load();
  MakeAvatar(Vector3(0, 0, 0));
  Ready();
  std::vector<std::pair<Vector3, State>> finished;
  PlayerAgent::OnActionDone.Subscribe([&](Vector3 at, bool, State s) { finished.emplace_back(at, s); }, Avatar);
  const Vector3 end(7.5f, 0, 0);

  ASSERT_TRUE(Avatar->TryMoveTo(c.FirstTarget));
  // A quarter unit before the target is the middle of the last step: past 0.75 on the way to 1, or
  // past 0.25 on the way to 0.5.
  ASSERT_TRUE(StepUntil([&] { return AvatarAt().x > c.FirstTarget.x - 0.25f; }, 2));
  ASSERT_LT(AvatarAt().x, c.FirstTarget.x) << "the tap comes during the last step";
  ASSERT_TRUE(Avatar->TryMoveTo(end));
  std::vector<State> states{Avatar->ActionState()};
  bool runningHalfway = false;
  for (int frame = 0; frame < 300; ++frame) {
    Step();
    if (Avatar->ActionState() != states.back()) states.push_back(Avatar->ActionState());
    // Looks at the animator between x = 3.75 and 4.25, well beyond both first targets. The flag
    // starts false, so a walk that never gets there fails too.
    if (std::abs(AvatarAt().x - 4) < 0.25f) runningHalfway = AvatarAnimator->IsInState("Run");
  }

  EXPECT_EQ(AvatarAt(), end);
  // The first Idle must be the last entry. With no Idle at all, find returns end(), which differs
  // from end() - 1, so that fails as well.
  EXPECT_EQ(std::find(states.begin(), states.end(), State::Idle), states.end() - 1)
      << "idle only at the end: " << testing::PrintToString(states);
  EXPECT_TRUE(runningHalfway) << "the run goes on after the old end";
  // The first target must not be reported as an end of its own.
  EXPECT_THAT(finished, ElementsAre(std::pair(end, State::MoveEnd)));
}

INSTANTIATE_TEST_SUITE_P(Taps, LastStepRerouteTest,
                         testing::Values(LastStepCase{"LastStepOfAWalk", Vector3(1, 0, 0)},
                                         LastStepCase{"SingleStep", Vector3(0.5f, 0, 0)}),
                         CaseName());

// Two taps during a lever pull: the walk to the first waits for the pull, and the second reroutes
// it before its first step.
TEST_F(WalkTest, WalkReroutedBeforeItsFirstStepFinishesOnceAtItsEnd) {
  GridPoint& trigger = Grid.Trigger(Vector3(0, 0, 0), ID::ID_1);
  // The line starts at 0.5, next to the trigger at the origin, so the whole way to 7.5 is linked.
  grid_test::GridBuilder::TwoWay(trigger, *Line(15, 0.5f).front());
  // The lever has the same ID as the trigger under the avatar, so a tap on the avatar's own point
  // starts the pull.
  AddActionable("Lever", ActionableType::Lever, ID::ID_1, Vector3(0, 0, 0)).leverType =
      ActionableIds::LeverType::SwitchDisabled;
  Load();
  MakeAvatar(Vector3(0, 0, 0));
  Step();
  Ready();
  std::vector<std::pair<Vector3, State>> finished;
  PlayerAgent::OnActionDone.Subscribe([&](Vector3 at, bool, State s) { finished.emplace_back(at, s); }, Avatar);
  const Vector3 end(7.5f, 0, 0);

  ASSERT_TRUE(Avatar->TryMoveTo(Vector3(0, 0, 0)));
  ASSERT_EQ(Avatar->ActionState(), State::Lever);
  // The order counts: this walk has to be waiting behind the pull when the next tap replaces its
  // target.
  ASSERT_TRUE(Avatar->TryMoveTo(Vector3(0.5f, 0, 0)));
  ASSERT_TRUE(Avatar->TryMoveTo(end));
  ASSERT_TRUE(StepUntil([&] { return Avatar->ActionState() == State::MoveStart; }, 2));
  // Fifteen steps take about 3.3 s, so 5 s cover the walk and the idle after it.
  const std::vector<State> states = StatesFor(5);

  EXPECT_EQ(AvatarAt(), end);
  EXPECT_EQ(std::find(states.begin(), states.end(), State::Idle), states.end() - 1)
      << "idle only at the end: " << testing::PrintToString(states);
  // The pull is reported at the origin and the walk at its final end; the dropped target at 0.5
  // gives no entry.
  EXPECT_THAT(finished, ElementsAre(std::pair(Vector3(0, 0, 0), State::Lever), std::pair(end, State::MoveEnd)));
}

struct RefusalCase {
  const char* Name;
  Vector3 Start;
  Vector3 Target;
  // The state forced on the avatar just before the tap; Idle where the refusal has another cause.
  State Busy;
  const char* Line;
};

class RefusedWalkTest : public WalkTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedWalkTest, ReturnsFalseAndStaysPut) {
  const RefusalCase& c = GetParam();
  const auto line = Line(3);
  Grid.Walkable(Vector3(5, 0, 0));  // an island
  // The pad carries the island's position but is linked only to the line, and NoWayThere still
  // expects an empty path to the island.
  GridPoint& pad = Grid.Movement(Vector3(0, 0, -0.5f), Type::teleporter, Vector3(5, 0, 0));
  grid_test::GridBuilder::TwoWay(pad, *line[0]);
  Load();
  MakeAvatar(c.Start);
  Ready();
  // Set directly, so the busy case needs no real action to be running at the tap.
  Avatar->SetActionState(c.Busy);

  EXPECT_FALSE(Avatar->TryMoveTo(c.Target));
  EXPECT_TRUE(Log.Contains(c.Line)) << testing::PrintToString(Log.Texts());
  // Half a second is longer than a step, so a walk that began late in spite of the refusal would
  // show.
  StepSeconds(0.5);
  EXPECT_EQ(AvatarAt(), c.Start);
}

// (9, 0, 9) has no grid point under it. BusyOnAPad has a linked target, so only the pad together
// with the MoveEnd state can refuse it.
INSTANTIATE_TEST_SUITE_P(Refusals, RefusedWalkTest,
                         testing::Values(RefusalCase{"NoWayThere", Vector3(0, 0, 0), Vector3(5, 0, 0), State::Idle,
                                                     "[Movement] Navigation path is empty"},
                                         RefusalCase{"NoPointUnderTheAvatar", Vector3(9, 0, 9), Vector3(0, 0, 0),
                                                     State::Idle, "[Movement] Start doesn't exist"},
                                         RefusalCase{"BusyOnAPad", Vector3(0, 0, -0.5f), Vector3(1, 0, 0),
                                                     State::MoveEnd,
                                                     "[Movement] Trying to queue from teleporter, blocking movement"}),
                         CaseName());

TEST_F(WalkTest, AnnouncesTheWalkFromTheAvatarsPositionToThePointBeforeTheTarget) {
  Line(4);
  Load();
  MakeAvatar(Vector3(0, 0, 0));
  Ready();
  std::vector<std::vector<Vector3>> started;
  std::vector<bool> stopped;
  PlayerAgent::OnPlayerStartMoving.Subscribe(
      [&](const NavigationPath& path, bool same) {
        EXPECT_FALSE(same);
        started.push_back(grid_test::NavFixture::Walk(path));
      },
      Avatar);
  PlayerAgent::OnPlayerStopMoving.Subscribe([&](bool same) { stopped.push_back(same); }, Avatar);

  ASSERT_TRUE(Avatar->TryMoveTo(Vector3(1.5f, 0, 0)));
  // Three steps need about 0.67 s, so the first walk is over and the second tap starts a new one
  // instead of rerouting.
  StepSeconds(1);
  ASSERT_TRUE(Avatar->TryMoveTo(Vector3(1, 0, 0)));
  StepSeconds(1);

  // The target itself is left out. From 0 to 1.5 the path lists 0, 0.5 and 1; the single step from
  // 1.5 back to 1 lists only 1.5.
  EXPECT_THAT(started, ElementsAre(ElementsAre(Vector3(0, 0, 0), Vector3(0.5f, 0, 0), Vector3(1, 0, 0)),
                                   ElementsAre(Vector3(1.5f, 0, 0))));
  EXPECT_THAT(stopped, ElementsAre(false, false));
}

TEST_F(WalkTest, TapOnTheTriggerUnderTheAvatarStepsOnItAgainWithoutMoving) {
  GridPoint& start = Grid.Walkable(Vector3(0, 0, 0));
  GridPoint& trigger = Grid.Trigger(Vector3(0.5f, 0, 0), ID::ID_3);
  grid_test::GridBuilder::TwoWay(start, trigger);
  Load();
  MakeAvatar(Vector3(0, 0, 0));
  Ready();
  // Counts starts and stops together, so one announced walk adds two.
  int announced = 0;
  PlayerAgent::OnPlayerStartMoving.Subscribe([&](const NavigationPath&, bool) { ++announced; }, Avatar);
  PlayerAgent::OnPlayerStopMoving.Subscribe([&](bool) { ++announced; }, Avatar);
  const char* const stepped = "[Actionable] -------------------------- Trigger point ! ID : ID_3";

  ASSERT_TRUE(Avatar->TryMoveTo(Vector3(0.5f, 0, 0)));
  StepSeconds(1);
  ASSERT_EQ(Log.Count(stepped), 1);
  ASSERT_EQ(announced, 2);

  // The avatar already stands on this point. The tap is still accepted and the trigger fires
  // again, which the second log line shows.
  ASSERT_TRUE(Avatar->TryMoveTo(Vector3(0.5f, 0, 0)));
  StepSeconds(1);
  EXPECT_EQ(Log.Count(stepped), 2);
  EXPECT_TRUE(Log.Contains("same position"));
  EXPECT_EQ(announced, 2) << "a walk in place is not announced";
  EXPECT_EQ(AvatarAt(), Vector3(0.5f, 0, 0));
  // Nothing is registered under the bit and its help step is not complete: the help follows.
  EXPECT_THAT(Control->HelpChecks, ElementsAre(ID::ID_3, ID::ID_3));
}

}  // namespace
}  // namespace padvinder::agents_test
