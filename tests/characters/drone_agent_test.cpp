// The drone's own moves: flying up and down beside the avatar, and showing the way.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "drone_fixture.h"
#include "grid/helper.h"

namespace padvinder::drone_test {
namespace {

class DroneMoves : public DroneFixture {
 protected:
  // The line (0..5, 0, 0) and a point (9, 0, 0) linked to nothing.
  void SetUp() override {
    Grid.Line(Vector3(0, 0, 0), 6);
    Grid.Walkable(Vector3(9, 0, 0));
    Load();
  }

  // The events belong to the class and not to one drone, so a test can subscribe before MakeDrone
  // and miss no move.
  void CountMoves() {
    DroneAgent::OnDroneStartMoving.Subscribe([this] { ++Starts; }, Control);
    DroneAgent::OnDroneStopMoving.Subscribe([this] { ++Stops; }, Control);
  }

  int Starts = 0;
  int Stops = 0;
};

TEST_F(DroneMoves, StartsIdleAsTheLevelsDroneAtItsConfiguredSpeed) {
  MakeDrone(Vector3(1, 0, 0));
  EXPECT_EQ(DroneAgent::INSTANCE.Get(), Drone);
  EXPECT_EQ(Drone->ActionState(), State::Idle);
  EXPECT_EQ(Drone->StartSpeed(), DroneSpeed);
}

// The game controller sends a new drone down before its first frame.
TEST_F(DroneMoves, GoDownRightAfterSpawningKeepsTheConfiguredSpeed) {
  // The order is given through the hook, so the drone gets it while it is being set up, and its
  // speed must already be the configured one.
  AfterWaking = [](DroneAgent& drone) { drone.GoDown(Vector3(2, 0, 0)); };
  MakeDrone(Vector3(3, 0, 0));
  EXPECT_EQ(Drone->Parameters.MoveSpeed, DroneSpeed);
  StepSeconds(AfterFlight);
  // The avatar's point 2 has the neighbours 1 and 3; the drone lands on 1 although it started on
  // 3.
  EXPECT_EQ(DroneAt(), Vector3(1, 0, 0));
}

struct LandingCase {
  std::string Name;
  Vector3 Avatar;
  // Where the drone lands; none when it stays where it is.
  std::optional<Vector3> Landing;
};

class DroneLanding : public DroneMoves, public testing::WithParamInterface<LandingCase> {};

// Checks the flight at three moments: right after the order, halfway and at the end.
TEST_P(DroneLanding, ComesDownFromAboveOnTheWalkableNeighbour) {
  const Vector3 start(3, 0, 0);
  MakeDrone(start);
  Drone->GoDown(GetParam().Avatar);
  // The wait covers a whole flight, so a late move would show too; the missing look line shows
  // that the order was dropped before the drone turned to the avatar.
  if (!GetParam().Landing) {
    StepSeconds(AfterFlight);
    EXPECT_EQ(DroneAt(), start);
    EXPECT_FALSE(Log.Contains("[DRONE] Look = " + Helper::VectorText(RootAt + GetParam().Avatar)));
    return;
  }
  const Vector3 landing = *GetParam().Landing;
  // No frame has passed yet: GoDown itself puts the drone above the landing, away from its start
  // at 3.
  EXPECT_EQ(DroneAt(), landing + Vector3(0, DroneAgent::FlightHeight, 0));
  // It faces the avatar, at its world position.
  EXPECT_EQ(DroneAnim->LookAtPos, RootAt + GetParam().Avatar);
  StepSeconds(Flight / 2);
  // The bounds are wide because the curve and the frame length decide the exact height halfway.
  EXPECT_GT(DroneAt().y, 2.0f);
  EXPECT_LT(DroneAt().y, 8.0f);
  StepSeconds(Flight / 2 + 0.1);
  EXPECT_EQ(DroneAt(), landing);
}

// The avatar at 2.2, 0.1 counts as standing on 2, so it gives the same landing as the first case.
// Point 0 ends the line and has only 1 beside it; point 9 has nothing.
INSTANTIATE_TEST_SUITE_P(Cases, DroneLanding,
                         testing::Values(LandingCase{"BesideTheAvatar", Vector3(2, 0, 0), Vector3(1, 0, 0)},
                                         LandingCase{"OffLatticeAvatarRounded", Vector3(2.2f, 0.1f, 0),
                                                     Vector3(1, 0, 0)},
                                         LandingCase{"AtTheLineEnd", Vector3(0, 0, 0), Vector3(1, 0, 0)},
                                         LandingCase{"NoNeighbourStays", Vector3(9, 0, 0), std::nullopt}),
                         testing_support::CaseName());

TEST_F(DroneMoves, LandsAtTheCinematicSpotWhileTheEndCinematicPlays) {
  World().CreateObject("EndCinematique").AddComponent<FakeEndCinematic>().PlayCine = true;
  MakeDrone(Vector3(3, 0, 0));
  // Beside an avatar at 2 the landing would be 1; the playing cinematic overrules that.
  Drone->GoDown(Vector3(2, 0, 0));
  EXPECT_EQ(DroneAt(), DroneAgent::EndCinematicLanding + Vector3(0, DroneAgent::FlightHeight, 0));
  StepSeconds(AfterFlight);
  EXPECT_EQ(DroneAt(), DroneAgent::EndCinematicLanding);
}

TEST_F(DroneMoves, GoUpFollowsItsCurveUnclampedAndEndsTenUp) {
  MakeDrone(Vector3(1, 0, 0));
  // Overshoots to 15 halfway, then settles at 10.
  Drone->GoUpCurve = engine::AnimationCurve({{0, 0}, {0.5f, 1.5f}, {1, 1}});
  Drone->GoUp();
  float highest = 0;
  // The condition returns false each time, so this runs the full time and serves to sample the
  // height in each frame.
  StepUntil(
      [this, &highest] {
        highest = std::max(highest, DroneAt().y);
        return false;
      },
      AfterFlight);
  // The peak is 1.5 times the flight height of 10, so 15; the bound is lower because a frame need
  // not fall exactly on it.
  EXPECT_GT(highest, 14.0f);
  EXPECT_EQ(DroneAt(), Vector3(1, 10, 0));
}

TEST_F(DroneMoves, GoDownCutsAGoUpShortAndComesDownFromWhereItIs) {
  MakeDrone(Vector3(1, 0, 0));
  Drone->GoUp();
  StepSeconds(Flight / 2);
  const Vector3 midway = DroneAt();
  ASSERT_GT(midway.y, 2.0f);
  ASSERT_LT(midway.y, 8.0f);
  Drone->GoDown(Vector3(2, 0, 0));
  // A drone already in the air is not lifted to the full height first: it starts down from where
  // the rise was cut off.
  EXPECT_EQ(DroneAt(), midway);
  StepSeconds(AfterFlight);
  EXPECT_EQ(DroneAt(), Vector3(1, 0, 0));
}

TEST_F(DroneMoves, SecondGoDownWhileComingDownIsIgnored) {
  MakeDrone(Vector3(3, 0, 0));
  Drone->GoDown(Vector3(2, 0, 0));
  // One frame puts the descent under way before the second order. That order would lead to 4, the
  // only neighbour of 5, so ending on 1 shows that the first one held.
  Step();
  Drone->GoDown(Vector3(5, 0, 0));
  StepSeconds(AfterFlight);
  EXPECT_EQ(DroneAt(), Vector3(1, 0, 0));
}

TEST_F(DroneMoves, ShowPathWalksFastAndAimsAlongThePath) {
  CountMoves();
  MakeDrone(Vector3(1, 0, 0));
  Drone->ShowPath(Vector3(5, 0, 0));
  ASSERT_TRUE(Drone->IsShowingPath());
  EXPECT_EQ(Drone->Parameters.MoveSpeed, Drone->ShowPathSpeed);
  EXPECT_FALSE(Drone->Parameters.CanChain);
  EXPECT_FALSE(DroneAnim->CanTurn);
  // The start is reported within the ShowPath call, before a frame has passed.
  EXPECT_EQ(Starts, 1);

  // Four steps of a unit, each at the slower pace of long steps.
  const float pace = Drone->ShowPathSpeed * Drone->Parameters.DiagonalSpeedMultiplier;
  // Four units at this pace, with 0.2 seconds to spare.
  EXPECT_TRUE(StepUntil([this] { return !Drone->IsShowingPath(); }, 4 / pace + 0.2));
  EXPECT_EQ(DroneAt(), Vector3(5, 0, 0));
  EXPECT_EQ(Drone->Parameters.MoveSpeed, DroneSpeed);
  EXPECT_EQ(Stops, 1);
}

TEST_F(DroneMoves, ShowPathIsIgnoredWhileTheWayIsShown) {
  MakeDrone(Vector3(1, 0, 0));
  Drone->ShowPath(Vector3(5, 0, 0));
  Step();
  Drone->ShowPath(Vector3(0, 0, 0));
  // Flights are refused as well as a second path: any of the three orders, if obeyed, would keep
  // the drone from ending on the ground at 5.
  Drone->GoUp();
  Drone->GoDown(Vector3(0, 0, 0));
  EXPECT_TRUE(StepUntil([this] { return !Drone->IsShowingPath(); }, 2));
  EXPECT_EQ(DroneAt(), Vector3(5, 0, 0));
}

TEST_F(DroneMoves, ShowPathWithoutAWayLeavesTheDroneAsItWas) {
  CountMoves();
  MakeDrone(Vector3(1, 0, 0));
  Drone->ShowPath(Vector3(9, 0, 0));
  EXPECT_FALSE(Drone->IsShowingPath());
  // Speed, chaining and turning are what a shown path changes, so a refused one must leave all
  // three at their usual values.
  EXPECT_EQ(Drone->Parameters.MoveSpeed, DroneSpeed);
  EXPECT_TRUE(Drone->Parameters.CanChain);
  EXPECT_TRUE(DroneAnim->CanTurn);
  EXPECT_TRUE(Log.Contains("[Movement] Navigation path is empty"));
  EXPECT_EQ(Starts, 0);
}

TEST_F(DroneMoves, ShowPathInTheAirWaitsUntilTheDroneIsDown) {
  MakeDrone(Vector3(1, 0, 0));
  Drone->GoUp();
  StepSeconds(AfterFlight);
  Drone->ShowPath(Vector3(4, 0, 0));
  // A later request replaces the waiting one.
  Drone->ShowPath(Vector3(5, 0, 0));
  StepSeconds(1);
  EXPECT_FALSE(Drone->IsShowingPath());
  EXPECT_EQ(DroneAt(), Vector3(1, 10, 0));

  // Holds the drone's position at the moment the start is raised. The handler writes to this local
  // through a reference, so it has to outlive the steps below.
  std::optional<Vector3> setOff;
  DroneAgent::OnDroneStartMoving.Subscribe([this, &setOff] { setOff = DroneAt(); }, Control);
  Drone->GoDown(Vector3(2, 0, 0));
  // Passing grid heights on the way down does not count: it waits for the landing.
  ASSERT_TRUE(StepUntil([this] { return Drone->IsShowingPath(); }, AfterFlight));
  EXPECT_EQ(setOff, Vector3(1, 0, 0));
  EXPECT_TRUE(StepUntil([this] { return !Drone->IsShowingPath(); }, 3));
  EXPECT_EQ(DroneAt(), Vector3(5, 0, 0));
}

TEST_F(DroneMoves, CancelStopsFlightsAndEndsShowingTheWay) {
  CountMoves();
  MakeDrone(Vector3(1, 0, 0));
  Drone->GoUp();
  StepSeconds(Flight / 2);
  // Cancelled with false, the drone hangs where it was in mid-air; the wait after it proves that
  // the flight does not resume.
  Drone->CancelMove(false);
  EXPECT_TRUE(Log.Contains("cancel"));
  const Vector3 stopped = DroneAt();
  StepSeconds(AfterFlight);
  EXPECT_EQ(DroneAt(), stopped);

  Drone->GoDown(Vector3(2, 0, 0));
  StepSeconds(AfterFlight);
  Drone->ShowPath(Vector3(5, 0, 0));
  // Three frames bring the drone on its way, so that the cancel has a walk to end.
  Step(3);
  Drone->CancelMove(true);
  EXPECT_FALSE(Drone->IsShowingPath());
  EXPECT_EQ(Drone->Parameters.MoveSpeed, DroneSpeed);
  // Two cancels but one stop: the flight cut short above did not count as a move.
  EXPECT_EQ(Stops, 1);
  // A position that rounding leaves unchanged lies on the half-unit lattice, so the drone was not
  // left between points.
  EXPECT_EQ(DroneAt(), Helper::RoundToHalf(DroneAt()));
  // It may be sent again.
  Drone->ShowPath(Vector3(5, 0, 0));
  EXPECT_TRUE(Drone->IsShowingPath());
}

}  // namespace
}  // namespace padvinder::drone_test
