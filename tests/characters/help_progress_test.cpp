// The progress check: the steps up to the first incomplete one, and the drone sent once to show
// the way.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/help_steps.h"
#include "drone_fixture.h"
#include "grid/helper.h"

namespace padvinder::drone_test {
namespace {

HelpStep MakeStep(int number, ID id, Vector3 position, bool sendHelp, ID hint = ID{}) {
  HelpStep step;
  step.Step = number;
  step.Id = id;
  step.Position = position;
  step.SendHelp = sendHelp;
  step.HelpID = hint;
  return step;
}

class HelpProgress : public DroneFixture {
 protected:
  void SetUp() override {
    LoadLine(6);
    MakeAvatar(Vector3(0, 0, 0));
    CharacterLevelControl::OnShowSolution.Subscribe([this](Vector3 target) { Solutions.push_back(target); }, Control);
  }

  void UseSteps(std::vector<HelpStep> steps) { Control->Help = LevelHelp(HelpSteps("Help/Test", std::move(steps))); }

  std::vector<Vector3> Solutions;
};

TEST_F(HelpProgress, AllStepsCompleteLogsThemAndSendsNothing) {
  MakeDrone(Vector3(1, 0, 0));
  UseSteps({MakeStep(1, ID::ID_1, Vector3(4, 0, 0), true), MakeStep(2, ID::ID_2, Vector3(5, 0, 0), true)});
  Control->RefreshHelpSteps(ID::ID_1, true);
  Control->RefreshHelpSteps(ID::ID_2, true);
  Log.Clear();

  Control->CheckPlayerProgress();
  EXPECT_EQ(Log.Texts(), (std::vector<std::string>{"Step 1 complete", "Step 2 complete"}));
  EXPECT_TRUE(Solutions.empty());
  EXPECT_TRUE(Indicator->Targets.empty());
}

TEST_F(HelpProgress, FirstIncompleteStepWithoutSendHelpStopsTheCheck) {
  MakeDrone(Vector3(1, 0, 0));
  UseSteps({MakeStep(1, ID::ID_1, Vector3(3, 0, 0), true), MakeStep(2, ID::ID_2, Vector3(4, 0, 0), false),
            MakeStep(3, ID::ID_3, Vector3(5, 0, 0), true)});
  Control->RefreshHelpSteps(ID::ID_1, true);
  Log.Clear();

  Control->CheckPlayerProgress();
  EXPECT_EQ(Log.Texts(), (std::vector<std::string>{"Step 1 complete", "Step 2 NOT complete"}));
  EXPECT_TRUE(Solutions.empty());
  EXPECT_EQ(Indicator->Shown, 0);
}

TEST_F(HelpProgress, SendsTheDroneOnceWhileItShowsTheWay) {
  MakeDrone(Vector3(1, 0, 0));
  UseSteps({MakeStep(7, ID::ID_1, Vector3(5, 0, 0), true, ID::ID_Info01)});

  Control->CheckPlayerProgress();
  EXPECT_TRUE(Log.Contains("Step 7 NOT complete"));
  EXPECT_TRUE(Log.Contains("Send drone to  (5.0, 0.0, 0.0)"));
  // The hint goes through the avatar's agent: nothing carries it here, so it says so.
  EXPECT_TRUE(Log.Contains("There is no actionable with this ID in the dico : ID_Info01"));
  EXPECT_EQ(Solutions, std::vector<Vector3>{Vector3(5, 0, 0)});
  // The indicator points at the step in the world, not in the level's frame.
  EXPECT_EQ(Indicator->Targets, std::vector<Vector3>{RootAt + Vector3(5, 0, 0)});
  EXPECT_EQ(Indicator->Shown, 1);
  ASSERT_TRUE(Drone->IsShowingPath());

  Step(5);
  Log.Clear();
  Control->CheckPlayerProgress();
  EXPECT_TRUE(Log.Contains("Send drone to  (5.0, 0.0, 0.0)"));
  EXPECT_EQ(Solutions.size(), 1u);
  EXPECT_EQ(Indicator->Shown, 1);

  ASSERT_TRUE(StepUntil([this] { return !Drone->IsShowingPath(); }, 3));
  EXPECT_EQ(DroneAt(), Vector3(5, 0, 0));
  // Once the way has been shown, the next check may send the drone again.
  Control->CheckPlayerProgress();
  EXPECT_EQ(Solutions.size(), 2u);
}

TEST_F(HelpProgress, WithoutADroneTheSolutionIsStillAnnounced) {
  UseSteps({MakeStep(1, ID::ID_1, Vector3(5, 0, 0), true)});
  Step();
  Control->CheckPlayerProgress();
  EXPECT_EQ(Solutions, std::vector<Vector3>{Vector3(5, 0, 0)});
  // No hint named: the avatar is not asked to switch anything.
  EXPECT_FALSE(Log.Contains("Enabling help step"));
}

// The idle chirp runs the same check: a drone left alone long enough shows the way by itself.
TEST_F(HelpProgress, IdleChirpSendsTheDrone) {
  BeforeWaking = [](DroneAI& ai) { ai.TimeBeforeIdleSound = 1; };
  MakeDrone(Vector3(1, 0, 0));
  UseSteps({MakeStep(1, ID::ID_1, Vector3(4, 0, 0), true)});
  StepSeconds(1.1);
  EXPECT_EQ(Control->ProgressChecks, 1);
  EXPECT_EQ(Solutions.size(), 1u);
  EXPECT_TRUE(Drone->IsShowingPath());
}

}  // namespace
}  // namespace padvinder::drone_test
