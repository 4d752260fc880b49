// The drone's answers to the avatar: its move styles, the reaction to a judged action and the
// idle chirp.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "drone_fixture.h"

namespace padvinder::drone_test {
namespace {

using Type = GridPoint::PointTypeName;

class DroneFollows : public DroneFixture {
 protected:
  // The line (0..5, 0, 0) and a teleporter pad at (9, 1, 0) with no neighbour.
  void SetUp() override {
    Grid.Line(Vector3(0, 0, 0), 6);
    Grid.Movement(Vector3(9, 1, 0), Type::teleporter, Vector3(0, 0, 0));
    Load();
  }
};

TEST_F(DroneFollows, SpawnStyleFliesUpForAWalkAndComesDownBesideTheAvatar) {
  MakeAvatar(Vector3(0, 0, 0));
  MakeDrone(Vector3(1, 0, 0));
  ASSERT_TRUE(Avatar->TryMoveTo(Vector3(3, 0, 0)));
  // Looks while the drone is still high; later it comes down again for the end of the walk.
  StepSeconds(Flight * 0.6);
  EXPECT_GT(DroneAt().y, 3.0f);
  // The avatar ends on 3, between 2 and 4, and the drone takes 2.
  ASSERT_TRUE(StepUntil([this] { return DroneAt() == Vector3(2, 0, 0); }, 3));
  EXPECT_EQ(Avatar->GetTransform().LocalPosition(), Vector3(3, 0, 0));
}

// One report of a finished action and the landing it should lead to; without a landing the drone
// stays up.
struct ActionDoneCase {
  std::string Name;
  Vector3 Reported;
  bool SamePlace;
  State Finished;
  std::optional<Vector3> Landing;
};

class DroneAfterAction : public DroneFollows, public testing::WithParamInterface<ActionDoneCase> {};

TEST_P(DroneAfterAction, SpawnStyleLandsBesideTheReportedPosition) {
  MakeDrone(Vector3(1, 0, 0));
  // The drone has to be in the air first, so that landing and staying up can be told apart.
  Drone->GoUp();
  StepSeconds(AfterFlight);
  const Vector3 up = DroneAt();
  // The event is raised by hand with no avatar in the level, so the reported values alone decide
  // the landing.
  PlayerAgent::OnActionDone.Raise(GetParam().Reported, GetParam().SamePlace, GetParam().Finished);
  StepSeconds(AfterFlight);
  EXPECT_EQ(DroneAt(), GetParam().Landing.value_or(up));
}

// The last two cases report the same position and differ only in the finished state. After
// TeleportDown the height is lowered and no landing is found; after MoveEnd it is not, and the
// drone comes down on the pad itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, DroneAfterAction,
    testing::Values(
        ActionDoneCase{"Walked", Vector3(3, 0, 0), false, State::MoveEnd, Vector3(2, 0, 0)},
        ActionDoneCase{"SamePlaceStays", Vector3(3, 0, 0), true, State::MoveEnd, std::nullopt},
        // Arrived on the pad, the avatar stands 0.17 above its point: lowered, the
        // point has no neighbour to land on.
        ActionDoneCase{"TeleportDownLowered", Vector3(9, 1.17f, 0), false, State::TeleportDown, std::nullopt},
        ActionDoneCase{"RaisedWithoutTeleport", Vector3(9, 1.17f, 0), false, State::MoveEnd, Vector3(9, 1, 0)}),
    testing_support::CaseName());

TEST_F(DroneFollows, FollowStyleWalksTheAvatarsPathAndEndsBesideIt) {
  MakeAvatar(Vector3(0, 0, 0));
  MakeDrone(Vector3(1, 0, 0), Style::FollowPlayer);
  std::vector<Vector3> visited;
  ASSERT_TRUE(Avatar->TryMoveTo(Vector3(4, 0, 0)));
  StepUntil(
      [this, &visited] {
        // Records a position only when it changes, so frames spent standing still add nothing.
        if (visited.empty() || !(visited.back() == DroneAt())) visited.push_back(DroneAt());
        return false;
      },
      4);
  // It walked back to where the avatar started, then after it.
  EXPECT_NE(std::find(visited.begin(), visited.end(), Vector3(0, 0, 0)), visited.end());
  EXPECT_TRUE(Log.Contains("cancel"));
  EXPECT_EQ(DroneAt(), Vector3(3, 0, 0));
  // This style stays on the ground throughout, unlike the spawn style, which flies.
  for (const Vector3& p : visited) EXPECT_EQ(p.y, 0.0f);
}

TEST_F(DroneFollows, FreeStyleGoesToItsStartPointOnceTheAvatarIsKnown) {
  // Style and start point are set before the drone wakes. The point 4.2 is off the lattice and is
  // rounded to 4.
  BeforeWaking = [](DroneAI& ai) {
    ai.MoveStyle = Style::Free;
    ai.PosGoOnStart = Vector3(4.2f, 0, 0);
  };
  MakeDrone(Vector3(1, 0, 0));
  // Half a second without an avatar: the drone must wait and not set off on its own.
  StepSeconds(0.5);
  EXPECT_EQ(DroneAt(), Vector3(1, 0, 0));

  MakeAvatar(Vector3(0, 0, 0));
  EXPECT_TRUE(StepUntil([this] { return DroneAt() == Vector3(4, 0, 0); }, 3));
  EXPECT_EQ(AI->Player.Get(), &Avatar->GetGameObject());
  // The avatar's walks leave it where it is.
  ASSERT_TRUE(Avatar->TryMoveTo(Vector3(2, 0, 0)));
  StepSeconds(1);
  EXPECT_EQ(DroneAt(), Vector3(4, 0, 0));
}

class DroneVoice : public DroneFixture {
 protected:
  // No grid is laid out, as these tests only raise events and let time pass.
  void SetUp() override { MakeDrone(Vector3(0, 0, 0)); }
  std::vector<std::string>& Played() { return DroneSounds->Played; }
};

TEST_F(DroneVoice, AnswersAJudgedActionThreeSecondsLater) {
  CharacterLevelControl::OnPlayerDoAction.Raise(true);
  // 2.9 and then 3.1 seconds bracket the three-second delay, leaving room for the frame length.
  StepSeconds(2.9);
  EXPECT_TRUE(Played().empty());
  StepSeconds(0.2);
  EXPECT_EQ(Played(), std::vector<std::string>{"Positive"});
}

TEST_F(DroneVoice, ANewJudgementReplacesThePendingAnswer) {
  CharacterLevelControl::OnPlayerDoAction.Raise(true);
  StepSeconds(1);
  CharacterLevelControl::OnPlayerDoAction.Raise(false);
  // Now 3.5 seconds in: the first answer was due at 3 and must not have come. The second, given at
  // 1, is due at 4 and is heard by 4.1.
  StepSeconds(2.5);
  EXPECT_TRUE(Played().empty());
  StepSeconds(0.6);
  EXPECT_EQ(Played(), std::vector<std::string>{"Negative"});
}

TEST_F(DroneVoice, ChirpsAfterTheIdleTimeEvenWhenNotPlayingAndAsksForProgress) {
  // Set on a drone that is already awake, so the idle time has to be read while it runs.
  AI->TimeBeforeIdleSound = 2;
  Control->Playing = false;
  StepSeconds(1.9);
  EXPECT_TRUE(Played().empty());
  StepSeconds(0.2);
  EXPECT_EQ(Played(), std::vector<std::string>{"Idle"});
  EXPECT_EQ(Control->ProgressChecks, 1);
  StepSeconds(2);
  // At 4.1 seconds the second chirp has followed the first, so the idle time starts again after
  // each of these two.
  EXPECT_EQ(Played().size(), 2u);
}

TEST_F(DroneVoice, AvatarMovesAndActionsResetTheIdleTime) {
  AI->TimeBeforeIdleSound = 2;
  // Each event comes 1.5 seconds after the last reset, short of the limit of 2. If either failed
  // to reset the time, a chirp would be heard before the check at 4.9 seconds; the one due at 5
  // comes by 5.1.
  StepSeconds(1.5);
  PlayerAgent::OnPlayerStartMoving.Raise(NavigationPath{}, true);
  StepSeconds(1.5);
  PlayerAgent::OnActionDone.Raise(Vector3(0, 0, 0), true, State::MoveEnd);
  StepSeconds(1.9);
  EXPECT_TRUE(Played().empty());
  StepSeconds(0.2);
  EXPECT_EQ(Played(), std::vector<std::string>{"Idle"});
}

}  // namespace
}  // namespace padvinder::drone_test
