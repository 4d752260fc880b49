// The level's help steps: completing strictly in list order, undone by switching back, queried by
// identifier.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/help_steps.h"
#include "characters/level_help.h"
#include "platform/log.h"
#include "support/case_name.h"

namespace padvinder::drone_test {
namespace {

using engine::Vector3;
using ID = ActionableIds::ID;

// Feeds LevelHelp reports of an identifier and its new state, and checks which steps count as
// complete afterwards. MakeStep and ThreeSteps build the lists, and Completion reads the flags
// back in list order. RefreshHelpSteps is expected to return true just when a report completes a
// step, and false when it undoes one, repeats one or comes too early. The table covers order and
// undoing on one list; the tests after it cover the log, an identifier used twice, CheckHelp,
// clearing and a help without steps.
HelpStep MakeStep(int number, ID id, bool enabled) {
  HelpStep step;
  step.Step = number;
  step.Id = id;
  step.Enabled = enabled;
  return step;
}

// A: ID_1 on, B: ID_2 on, C: ID_3 off.
HelpSteps ThreeSteps() {
  return HelpSteps("Help/Test",
                   {MakeStep(1, ID::ID_1, true), MakeStep(2, ID::ID_2, true), MakeStep(3, ID::ID_3, false)});
}

std::vector<bool> Completion(const LevelHelp& help) {
  std::vector<bool> complete;
  for (const HelpStep& step : help.Steps()) complete.push_back(step.Complete);
  return complete;
}

// One call of RefreshHelpSteps: the identifier that switched and the state it switched to.
struct Report {
  ID Id;
  bool State;
};

// Before is replayed with its return values ignored; the return value is checked for Last alone,
// and the flags once at the end.
struct OrderCase {
  std::string Name;
  std::vector<Report> Before;
  Report Last;
  // What the last report returns and the flags after it.
  bool Progressed;
  std::vector<bool> Complete;
};

class HelpOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(HelpOrder, StepsCompleteStrictlyInListOrder) {
  LevelHelp help(ThreeSteps());
  for (const Report& r : GetParam().Before) help.RefreshHelpSteps(r.Id, r.State);
  EXPECT_EQ(help.RefreshHelpSteps(GetParam().Last.Id, GetParam().Last.State), GetParam().Progressed);
  EXPECT_EQ(Completion(help), GetParam().Complete);
}

// A report that comes too early is not remembered: ID_2 on before ID_1 has to be reported again
// once step 1 is complete. Undoing does not cascade either, so the flags can have a gap: ID_1 off
// after both steps are complete leaves false, true, false.
INSTANTIATE_TEST_SUITE_P(
    Cases, HelpOrder,
    testing::Values(
        OrderCase{"LaterStepWaitsForEarlierOne", {}, {ID::ID_2, true}, false, {false, false, false}},
        OrderCase{"FirstStepCompletes", {{ID::ID_2, true}}, {ID::ID_1, true}, true, {true, false, false}},
        OrderCase{"NextReportCompletesLaterStep",
                  {{ID::ID_2, true}, {ID::ID_1, true}},
                  {ID::ID_2, true},
                  true,
                  {true, true, false}},
        OrderCase{"SwitchingBackUndoesOnlyThatStep",
                  {{ID::ID_1, true}, {ID::ID_2, true}},
                  {ID::ID_1, false},
                  false,
                  {false, true, false}},
        OrderCase{"UndoneStepHoldsBackTheNext",
                  {{ID::ID_1, true}, {ID::ID_1, false}},
                  {ID::ID_2, true},
                  false,
                  {false, false, false}},
        OrderCase{"RepeatedReportIsNoProgress", {{ID::ID_1, true}}, {ID::ID_1, true}, false, {true, false, false}},
        OrderCase{"StepWantingOffIsUndoneByOn",
                  {{ID::ID_1, true}, {ID::ID_2, true}, {ID::ID_3, false}},
                  {ID::ID_3, true},
                  false,
                  {true, true, false}},
        OrderCase{"StepWantingOffCompletesByOff",
                  {{ID::ID_1, true}, {ID::ID_2, true}, {ID::ID_3, true}},
                  {ID::ID_3, false},
                  true,
                  {true, true, true}},
        OrderCase{
            "UnknownIdentifierChangesNothing", {{ID::ID_1, true}}, {ID::ID_7, true}, false, {true, false, false}}),
    testing_support::CaseName());

TEST(HelpLog, NamesStepsThatCompleteAndUncomplete) {
  engine::LogCapture log;
  LevelHelp help(ThreeSteps());
  help.RefreshHelpSteps(ID::ID_1, true);
  help.RefreshHelpSteps(ID::ID_1, false);
  // The whole log is compared, so one line for each change is all that may be written.
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Step : 1 Completed", "Step : 1 Un Completed"}));
}

TEST(LevelHelpSteps, SameIdentifierInTwoStepsWalksOnPastTheOtherState) {
  // Lever ID_4 on completes step 1; off (step 2) comes after.
  LevelHelp help(HelpSteps("Help/Test", {MakeStep(1, ID::ID_4, true), MakeStep(2, ID::ID_4, false)}));
  EXPECT_TRUE(help.RefreshHelpSteps(ID::ID_4, true));
  // Step 2 shares the identifier but wants off, so the same report leaves it incomplete.
  EXPECT_EQ(Completion(help), (std::vector<bool>{true, false}));
  // Off undoes step 1, which then holds step 2 back.
  EXPECT_FALSE(help.RefreshHelpSteps(ID::ID_4, false));
  // Off is what step 2 wants, yet the same report has just undone step 1, so the order rule keeps
  // step 2 from completing.
  EXPECT_EQ(Completion(help), (std::vector<bool>{false, false}));
}

TEST(LevelHelpSteps, CheckHelpAnswersForTheFirstStepOfTheIdentifier) {
  LevelHelp help(
      HelpSteps("Help/Test", {MakeStep(1, ID::ID_1, true), MakeStep(2, ID::ID_2, true), MakeStep(3, ID::ID_2, false)}));
  help.RefreshHelpSteps(ID::ID_1, true);
  EXPECT_TRUE(help.CheckHelp(ID::ID_1));
  // ID_2 belongs to steps 2 and 3; step 2 comes first and is still incomplete.
  EXPECT_FALSE(help.CheckHelp(ID::ID_2));
  // An identifier that no step carries counts as not complete.
  EXPECT_FALSE(help.CheckHelp(ID::ID_9));
  help.RefreshHelpSteps(ID::ID_2, true);
  // Step 3 wants ID_2 off and is still open, but the answer comes from step 2, which the report
  // has just completed.
  EXPECT_TRUE(help.CheckHelp(ID::ID_2));
}

TEST(LevelHelpSteps, ClearCompleteStartsOverAndLeavesTheAssetAlone) {
  const HelpSteps asset = ThreeSteps();
  LevelHelp help(asset);
  help.RefreshHelpSteps(ID::ID_1, true);
  // The help marks steps in its own copy, so progress in one run does not leak into the asset.
  EXPECT_FALSE(asset.Steps[0].Complete);
  help.ClearComplete();
  EXPECT_EQ(Completion(help), (std::vector<bool>{false, false, false}));
}

TEST(LevelHelpSteps, WithoutAnAssetNothingHappens) {
  engine::LogCapture log;
  LevelHelp help;
  EXPECT_FALSE(help.HasSteps());
  EXPECT_FALSE(help.RefreshHelpSteps(ID::ID_1, true));
  EXPECT_FALSE(help.CheckHelp(ID::ID_1));
  // Must return quietly without steps; the empty log below covers this call as well as the two
  // before it.
  help.CheckPlayerProgress();
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace padvinder::drone_test
