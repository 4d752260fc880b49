/*
 * Switches a pair of platform halves that share one moving part and checks the ride: pause, travel
 * time, the rider's parent and the controller's Playing flag. Tests call TryToActivate, whose
 * result is compared with the half's new state, then step the world until InTransition falls.
 * Stops are given in level space and converted with WorldOf before they are compared with the
 * moving part's world position.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "actionable_fixture.h"
#include "engine/vector_near.h"
#include "support/case_name.h"

namespace padvinder::level_objects_test {
namespace {

using engine_test::Near;
using testing_support::CaseName;

class PlatformMoveTest : public ActionableFixture {
 protected:
  PlatformMoveTest() {
    // Level positions differ from world positions, as in AR where the level stands on the marker.
    LevelRoot().SetLocalPosition({10, 0, -4});
  }

  // Where a stop of the pair is in the world.
  Vector3 WorldOf(Vector3 stop) { return LevelRoot().TransformPoint(PairPlace + stop); }

  // A and B are offsets from PairPlace, which is itself in level space. With an unrotated,
  // unscaled root, A is (4, 1, 5) in the level and (14, 1, 1) in the world.
  const Vector3 PairPlace{3, 1, 5};
  const Vector3 A{1, 0, 0};
  const Vector3 B{3, 0, 1};
};

struct RideCase {
  const char* Name;
  bool WithRider;
  // Seconds from the switch to the first movement; travel time is not included.
  double Pause;
};

class PlatformRideTest : public PlatformMoveTest, public testing::WithParamInterface<RideCase> {};

TEST_P(PlatformRideTest, MovesToTheOtherStopInTwoSecondsAfterAPause) {
  const RideCase& c = GetParam();
  testing_support::RecordingLevelControl& controller = Controller();
  // Set beforehand so that the false during the ride and the true after it are both visible
  // changes.
  controller.Playing = true;
  const Pair pair = PlatformPair(PairPlace, A, B);
  engine::Transform* rider = c.WithRider ? &Object("Avatar", PairPlace + A).GetTransform() : nullptr;
  Step();
  const Vector3 start = pair.MovingPart->Position();
  ASSERT_TRUE(Near(start, WorldOf(A)));

  EXPECT_FALSE(pair.DefaultHalf->TryToActivate(rider)) << "the platform leaves this stop";
  EXPECT_TRUE(pair.DefaultHalf->InTransition);
  EXPECT_TRUE(Log.Contains(std::string("aGENT : ") + (c.WithRider ? "True" : "False")));
  if (rider != nullptr) {
    EXPECT_EQ(rider->Parent(), pair.MovingPart);
    EXPECT_FALSE(controller.Playing);
  }

  // Exact inequality ends the wait on the first frame with any movement, where Near could overlook
  // a small first displacement. The travel time below is counted from that frame, so its tolerance
  // is two frames instead of one.
  EXPECT_NEAR(SecondsUntil([&] { return !(pair.MovingPart->Position() == start); }), c.Pause, 1.01 * Frame);
  EXPECT_NEAR(SecondsUntil([&] { return !pair.DefaultHalf->InTransition; }), 2.0, 2.01 * Frame);
  EXPECT_TRUE(Near(pair.MovingPart->Position(), WorldOf(B)));
  EXPECT_TRUE(controller.Playing);
  if (rider != nullptr) {
    EXPECT_EQ(rider->Parent(), &LevelRoot()) << "the rider gets off where it got on, in the level";
    // The rider's parent is the level root again, so its local position is compared in level
    // space, without WorldOf.
    EXPECT_TRUE(Near(rider->LocalPosition(), PairPlace + B));
  }
}

INSTANTIATE_TEST_SUITE_P(Riders, PlatformRideTest,
                         testing::Values(RideCase{"Empty", false, 1.0}, RideCase{"WithRider", true, 0.1}), CaseName());

TEST_F(PlatformMoveTest, EachSwitchLeavesOneStopForTheOtherAndBack) {
  const Pair pair = PlatformPair(PairPlace, A, B);
  // Rises one unit half-way.
  pair.DefaultHalf->HeightCurve = engine::AnimationCurve({{0, 0.5f, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 0.5f, 0, 0}});
  Step();

  for (const Vector3 to : {B, A}) {
    // Read before the switch, which flips it: true on the way to B, false on the way back to A.
    const bool leaving = pair.DefaultHalf->State;
    // The agents switch the default half, then the other, and enable each stop's points so.
    EXPECT_EQ(pair.DefaultHalf->TryToActivate(nullptr), !leaving);
    EXPECT_EQ(pair.OtherHalf->TryToActivate(nullptr), leaving);
    EXPECT_FALSE(pair.OtherHalf->InTransition) << "only the default half moves";

    float highest = -1e9f;
    // The predicate also records the height each time it is checked; the returned time is not
    // needed here.
    SecondsUntil([&] {
      highest = std::max(highest, pair.MovingPart->Position().y);
      return !pair.DefaultHalf->InTransition;
    });
    EXPECT_TRUE(Near(pair.MovingPart->Position(), WorldOf(to)));
    // The curve goes from 0.5 to 1.5 and back, so the peak is 1.5 - 0.5 = 1 above the stops. A and
    // B have equal height, so one expectation serves both directions.
    EXPECT_NEAR(highest, WorldOf(A).y + 1, 0.05f);
  }
}

TEST_F(PlatformMoveTest, ASwitchDuringAMoveTakesOverAndLetsTheRiderOff) {
  testing_support::RecordingLevelControl& controller = Controller();
  const Pair pair = PlatformPair(PairPlace, A, B);
  engine::Transform& rider = Object("Avatar", PairPlace + A).GetTransform();
  Step();

  pair.DefaultHalf->TryToActivate(&rider);
  StepSeconds(1);
  // No rider is passed this time, yet the one already aboard must be let off, and the half's state
  // turns back towards A.
  EXPECT_TRUE(pair.DefaultHalf->TryToActivate(nullptr));
  EXPECT_EQ(rider.Parent(), &LevelRoot());
  EXPECT_TRUE(controller.Playing);
  EXPECT_TRUE(pair.DefaultHalf->InTransition);

  // The second move gets the full pause and travel time of an empty platform, counted from the
  // second switch, plus a small margin.
  StepSeconds(ActionableBehavior::EmptyPause + ActionableBehavior::PlatformMoveTime + 0.1);
  EXPECT_FALSE(pair.DefaultHalf->InTransition);
  EXPECT_TRUE(Near(pair.MovingPart->Position(), WorldOf(A)));
}

TEST_F(PlatformMoveTest, AHalfWithoutItsPartsIsReportedAndStaysPut) {
  ActionableBehavior& lonely = Add(Object("Lonely"), Kind::Platform, ID::ID_0);
  lonely.DefaultState = true;
  Step();

  EXPECT_FALSE(lonely.TryToActivate(nullptr));
  EXPECT_FALSE(lonely.InTransition);
  EXPECT_TRUE(Log.Contains("[Actionable] Lonely needs a moving part and a linked half"));
}

}  // namespace
}  // namespace padvinder::level_objects_test
