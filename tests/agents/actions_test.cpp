// Arriving on trigger points: levers, platforms carrying the avatar, doors, the end of the
// level, and the help check for bits without actionables.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "agent_fixture.h"

namespace padvinder::agents_test {
namespace {

using testing::ElementsAre;
using testing::Pair;
using Type = GridPoint::PointTypeName;
using LeverType = ActionableIds::LeverType;
using grid_test::GridBuilder;

// The avatar at (0, 0, 0) beside a trigger point at (0.5, 0, 0) carrying `mask`, which leads on
// to walkable points at (1, 0, 0) and (1.5, 0, 0).
class ActionsTest : public AgentFixture {
 protected:
  static constexpr Vector3 Start{0, 0, 0};
  static constexpr Vector3 TriggerPoint{0.5f, 0, 0};

  // Tests call this before Begin, which loads the grid; afterwards they reach the points through
  // PointAt.
  void Build(ID mask) {
    GridPoint& start = Grid.Walkable(Start);
    GridPoint& trigger = Grid.Trigger(TriggerPoint, mask);
    GridPoint& next = Grid.Walkable(Vector3(1, 0, 0));
    GridBuilder::TwoWay(start, trigger);
    GridBuilder::TwoWay(trigger, next);
    GridBuilder::TwoWay(next, Grid.Walkable(Vector3(1.5f, 0, 0)));
  }
  // Loads the grid, makes the avatar and lets the actionables register.
  void Begin(Vector3 at = Start) {
    Load();
    MakeAvatar(at);
    Step();
    Ready();
  }
  void WalkOntoTheTrigger() {
    // ASSERT macros need a function returning void and leave just this helper when they fail, so
    // the calling test still runs its own checks.
    ASSERT_TRUE(Avatar->TryMoveTo(TriggerPoint));
    ASSERT_TRUE(StepUntil([&] { return AvatarAt() == TriggerPoint; }, 1));
    Step();
  }
};

struct LeverCase {
  const char* Name;
  LeverType Kind;
  // The expected answer to each tap, in order: 1 goes with LeverPush, -1 with LeverPull and 0 with
  // no pull. Its length sets the number of taps.
  std::vector<int> Results;
};

class LeverTest : public ActionsTest, public testing::WithParamInterface<LeverCase> {};

TEST_P(LeverTest, AnswersEachUseAndThePullEndsInIdle) {
  const LeverCase& c = GetParam();
  Build(ID::ID_1);
  ActionableBehavior& lever = AddActionable("Lever", ActionableType::Lever, ID::ID_1, TriggerPoint);
  lever.leverType = c.Kind;
  Begin(TriggerPoint);

  std::vector<int> results;
  for (std::size_t use = 0; use < c.Results.size(); ++use) {
    // Cleared for each use, or the answer to an earlier tap would be found again.
    Log.Clear();
    ASSERT_TRUE(Avatar->TryMoveTo(TriggerPoint)) << "a tap on the trigger under the avatar";
    for (const int r : {1, -1, 0}) {
      // The prefix keeps the answers apart: "[Actionable] 1" does not occur inside "[Actionable]
      // -1".
      if (Log.Contains("[Actionable] " + std::to_string(r))) results.push_back(r);
    }
    const bool pulled = results.back() != 0;
    EXPECT_EQ(Avatar->ActionState(), pulled ? State::Lever : State::Idle) << use;
    if (pulled) {
      EXPECT_TRUE(
          StepUntil([&] { return AvatarAnimator->IsInState(results.back() == 1 ? "LeverPush" : "LeverPull"); }, 0.1));
      EXPECT_FLOAT_EQ(Avatar->GetCurrentAnimLength(), 1.2f) << "the pull's length";
      // The limit is 0.1 s more than the 1.2 s animation. Waiting for Idle also means that the
      // next use starts with the avatar free.
      EXPECT_TRUE(StepUntil([&] { return Avatar->ActionState() == State::Idle; }, 1.3)) << use;
    }
  }
  EXPECT_EQ(results, c.Results);
}

// The two switches alternate and differ in their first answer, 1 or -1. The single-use lever
// answers 1 once and then 0, which leaves the avatar in Idle.
INSTANTIATE_TEST_SUITE_P(Levers, LeverTest,
                         testing::Values(LeverCase{"SwitchDisabled", LeverType::SwitchDisabled, {1, -1, 1}},
                                         LeverCase{"SwitchEnabled", LeverType::SwitchEnabled, {-1, 1, -1}},
                                         LeverCase{"SingleUse", LeverType::SingleUse, {1, 0, 0}}),
                         CaseName());

TEST_F(ActionsTest, LeverTellsTheHelpStepsWhetherItWentOn) {
  Build(ID::ID_1);
  AddActionable("Lever", ActionableType::Lever, ID::ID_1, TriggerPoint).leverType = LeverType::SwitchDisabled;
  Begin(TriggerPoint);
  ASSERT_TRUE(Avatar->TryMoveTo(TriggerPoint));
  // Longer than the 1.2 s pull, so the second tap comes when the first has ended.
  StepSeconds(1.5);
  ASSERT_TRUE(Avatar->TryMoveTo(TriggerPoint));
  // A SwitchDisabled lever answers 1 and then -1, which reach the help steps as true and then
  // false.
  EXPECT_THAT(Control->HelpRefreshes, ElementsAre(Pair(ID::ID_1, true), Pair(ID::ID_1, false)));
}

TEST_F(ActionsTest, PlatformCarriesTheAvatarAndSwitchesItsGridPoints) {
  Build(ID::ID_1);
  const Vector3 across(0.5f, 0, 2);
  // The far stop starts disabled, so the check after boarding shows that the platform enabled it.
  Grid.Walkable(across).Enabled = false;
  const auto [carrier, other] = AddPlatform(ID::ID_1, TriggerPoint, across);
  Begin();
  std::vector<ID> announced;
  Avatar->OnPlatform.Subscribe([&](ID id) { announced.push_back(id); }, Avatar);

  WalkOntoTheTrigger();
  EXPECT_TRUE(Log.Contains("Default platform contains player"));
  // Both points have already changed places here, while the platform is still in transition, not
  // when it arrives.
  EXPECT_FALSE(PointAt(TriggerPoint).Enabled);
  EXPECT_TRUE(PointAt(across).Enabled);
  EXPECT_THAT(announced, ElementsAre(ID::ID_1));
  EXPECT_FALSE(Control->Playing) << "the ride holds the game";
  EXPECT_TRUE(carrier->InTransition);

  const double start = Now();
  ASSERT_TRUE(StepUntil([&] { return !carrier->InTransition; }, 3));
  // 0.1 s of pause and 2 s of travel make 2.1 s; the 3 s limit above just ends the wait if the
  // platform never stops.
  EXPECT_NEAR(Now() - start, 2.1, 0.05) << "a short pause, then 2 s of travel";
  EXPECT_TRUE(Control->Playing);
  // The avatar hangs under the root again, so it no longer moves with the platform.
  EXPECT_EQ(Avatar->GetTransform().Parent(), &Root->GetTransform());
  EXPECT_EQ(AvatarAt(), across);
  EXPECT_THAT(Control->HelpRefreshes, ElementsAre(Pair(ID::ID_1, true)));
}

TEST_F(ActionsTest, TriggerElsewhereMovesThePlatformWithoutTheAvatar) {
  Build(ID::ID_1);
  // Both stops lie away from the trigger at (0.5, 0, 0), so the shared ID_1 is what links the
  // platform to it.
  const Vector3 stop(3, 0, 0);
  const Vector3 across(3, 0, 2);
  Grid.Walkable(stop);
  Grid.Walkable(across);
  const auto [carrier, other] = AddPlatform(ID::ID_1, stop, across);
  // A lever elsewhere under the same bit: the trigger still moves the platform.
  AddActionable("Lever", ActionableType::Lever, ID::ID_1, Vector3(1.5f, 0, 0));
  Begin();

  WalkOntoTheTrigger();
  EXPECT_TRUE(Log.Contains("no platform doesnt contains player"));
  EXPECT_TRUE(carrier->InTransition);
  EXPECT_FALSE(PointAt(stop).Enabled);
  // Longer than the ride of about 2.1 s, so the avatar is checked after the platform has had time
  // to finish.
  StepSeconds(3);
  EXPECT_EQ(AvatarAt(), TriggerPoint);
}

TEST_F(ActionsTest, DoorsSharingANameOpenOnce) {
  Build(ID::ID_2);
  AddActionable("Lever", ActionableType::Lever, ID::ID_2, TriggerPoint).leverType = LeverType::SwitchDisabled;
  ActionableBehavior& first =
      AddActionable("Door", ActionableType::Door, ID::ID_2, Vector3(1, 0, 0), {Vector3(1, 0, 0)});
  ActionableBehavior& second =
      AddActionable("Door", ActionableType::Door, ID::ID_2, Vector3(1.5f, 0, 0), {Vector3(1.5f, 0, 0)});
  // Placed on the door that does open, so a count of 0 cannot come from that door having stayed
  // shut.
  auto& indicator = first.GetGameObject().AddComponent<RecordingIndicator>();
  Begin();
  // Disabled after Begin, on the loaded grid, so that an enabled point later on can be put down to
  // its door opening.
  PointAt(Vector3(1, 0, 0)).Enabled = false;
  PointAt(Vector3(1.5f, 0, 0)).Enabled = false;

  WalkOntoTheTrigger();
  EXPECT_TRUE(first.State);
  EXPECT_FALSE(second.State);
  EXPECT_TRUE(PointAt(Vector3(1, 0, 0)).Enabled);
  EXPECT_FALSE(PointAt(Vector3(1.5f, 0, 0)).Enabled);
  EXPECT_EQ(Log.Count("hello : 1   Door"), 1);
  // Both doors are counted although one opens: the shared name limits the opening, not the search.
  EXPECT_TRUE(Log.Contains("[Actionable] Door count : 2"));
  EXPECT_EQ(indicator.Shown, 0) << "only a lone door shows its indicator";
}

TEST_F(ActionsTest, LoneDoorShowsItsIndicator) {
  Build(ID::ID_2);
  AddActionable("Lever", ActionableType::Lever, ID::ID_2, TriggerPoint).leverType = LeverType::SwitchDisabled;
  // The counterpart of the test above: with a single door under the bit, the indicator is shown
  // once.
  ActionableBehavior& door = AddActionable("Gate", ActionableType::Door, ID::ID_2, Vector3(1, 0, 0));
  auto& indicator = door.GetGameObject().AddComponent<RecordingIndicator>();
  Begin();

  WalkOntoTheTrigger();
  EXPECT_TRUE(door.State);
  EXPECT_EQ(indicator.Shown, 1);
}

TEST_F(ActionsTest, CasterUnderTheAvatarTurnsButReceiversAreLeftToTheBeams) {
  Build(ID::ID_3);
  AddActionable("Caster", ActionableType::LightCaster, ID::ID_3, TriggerPoint);
  AddActionable("Receiver", ActionableType::LightCaster, ID::ID_3, TriggerPoint).casterType =
      ActionableIds::CasterType::Receiver;
  AddActionable("FarCaster", ActionableType::LightCaster, ID::ID_3, Vector3(1.5f, 0, 0));
  Begin();

  WalkOntoTheTrigger();
  EXPECT_EQ(Log.Count("[Actionable] True"), 1) << "only the caster the avatar stands on";
  // Three actionables have the LightCaster type, but the count is 2, in line with the receiver
  // being left out. FarCaster is counted yet does not turn.
  EXPECT_TRUE(Log.Contains("[Actionable] LightCaster count : 2"));
}

// Level and Cinematic set the scene; EndLevels and Inits are the calls expected on the level
// control and on the cinematic.
struct EndCase {
  const char* Name;
  const char* Level;
  bool Cinematic;
  int EndLevels;
  int Inits;
};

class EndLevelTest : public ActionsTest, public testing::WithParamInterface<EndCase> {};

TEST_P(EndLevelTest, EndsTheLevelOrStartsTheEndCinematic) {
  const EndCase& c = GetParam();
  Build(ID::ID_EndLevel);
  Control->Level = c.Level;
  FakeEndCinematic* cinematic =
      c.Cinematic ? &World().CreateObject("EndCinematic").AddComponent<FakeEndCinematic>() : nullptr;
  Begin();

  WalkOntoTheTrigger();
  EXPECT_TRUE(Log.Contains("[Actionable] This is the end"));
  EXPECT_EQ(Control->EndLevels, c.EndLevels);
  EXPECT_EQ(cinematic != nullptr ? cinematic->Inits : 0, c.Inits);
}

// The first case has a cinematic too, yet ends the level, so the level's name decides. In
// 03_Tisti_06 the cinematic starts instead, and without one both counts stay 0.
INSTANTIATE_TEST_SUITE_P(Levels, EndLevelTest,
                         testing::Values(EndCase{"Kalambi", "02_Kalambi_03", true, 1, 0},
                                         EndCase{"LastLevel", "03_Tisti_06", true, 0, 1},
                                         EndCase{"LastLevelWithoutCinematic", "03_Tisti_06", false, 0, 0}),
                         CaseName());

TEST_F(ActionsTest, EndTriggerShowsATutorialUnderTheEndBitInstead) {
  Build(ID::ID_EndLevel);
  // Stands at (2, 0, 0), where the grid has no point, so it is found by its bit and not by its
  // place.
  ActionableBehavior& tuto = AddActionable("Goodbye", ActionableType::Tuto, ID::ID_EndLevel, Vector3(2, 0, 0));
  Begin();

  WalkOntoTheTrigger();
  EXPECT_TRUE(tuto.State);
  EXPECT_FALSE(Control->Playing) << "the dialogue holds the game";
  EXPECT_EQ(Control->EndLevels, 0) << "it ends the level itself when it goes";
  EXPECT_EQ(Avatar->ActionState(), State::Idle);
}

// HelpComplete is the answer the level control gives; Chains tells whether the trigger should then
// go on to its next bit.
struct HelpCase {
  const char* Name;
  bool HelpComplete;
  bool Chains;
};

class HelpFallbackTest : public ActionsTest, public testing::WithParamInterface<HelpCase> {};

// The trigger carries ID_2 and ID_5; only ID_5 has a platform. The first bit decides alone.
TEST_P(HelpFallbackTest, FirstBitWithoutActionablesAsksTheHelpSteps) {
  const HelpCase& c = GetParam();
  Build(ID::ID_2 | ID::ID_5);
  Grid.Walkable(Vector3(3, 0, 0));
  Grid.Walkable(Vector3(3, 0, 2));
  const auto [carrier, other] = AddPlatform(ID::ID_5, Vector3(3, 0, 0), Vector3(3, 0, 2));
  Control->HelpComplete = c.HelpComplete;
  Begin();
  std::vector<State> finished;
  // Collects the states reported at the end of an action, to tell a walk that ended from one
  // replaced by the chain.
  PlayerAgent::OnActionDone.Subscribe([&](Vector3, bool, State s) { finished.push_back(s); }, Avatar);

  WalkOntoTheTrigger();
  // The arrival asks, and so does the end of the walk when nothing chained.
  EXPECT_THAT(Control->HelpChecks, testing::AllOf(testing::Not(testing::IsEmpty()), testing::Each(ID::ID_2)));
  // The platform belongs to ID_5 alone, so it moves just when the trigger gets past ID_2, the bit
  // without actionables.
  EXPECT_EQ(carrier->InTransition, c.Chains);
  EXPECT_EQ(Log.Contains("There is no actionable with this ID in the dico : ID_2"), c.Chains);
  if (c.Chains) {
    EXPECT_THAT(Control->HelpRefreshes, testing::Contains(Pair(ID::ID_2, true)));
    EXPECT_THAT(finished, testing::IsEmpty()) << "the chain replaces the end of the walk";
  } else {
    EXPECT_THAT(finished, ElementsAre(State::MoveEnd));
  }
  EXPECT_EQ(Avatar->ActionState(), State::Idle);
}

// A complete step stops at ID_2: the platform stays and the walk ends with MoveEnd. An open step
// logs the missing ID_2, refreshes its help and moves on to ID_5's platform.
INSTANTIATE_TEST_SUITE_P(Answers, HelpFallbackTest,
                         testing::Values(HelpCase{"StepComplete", true, false}, HelpCase{"StepOpen", false, true}),
                         CaseName());

}  // namespace
}  // namespace padvinder::agents_test
