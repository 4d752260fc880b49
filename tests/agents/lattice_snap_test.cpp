// A cancelled walk leaves the agent on a grid point of the half-unit lattice, even half way up a
// stair step, where rounding each axis on its own lands beside both ends of the step.

#include <gtest/gtest.h>

#include "agent_fixture.h"
#include "grid/helper.h"

namespace padvinder::agents_test {
namespace {

using Type = GridPoint::PointTypeName;
using grid_test::GridBuilder;

class LatticeSnapTest : public AgentFixture {
 protected:
  // Floor at height 0.5, a stair, and floor at height 1.5, climbing along +x.
  void SetUp() override {
    GridPoint& low = Grid.Walkable(Vector3(0, 0.5f, 0));
    GridPoint& stair = Grid.Walkable(Vector3(0.5f, 1, 0), Type::stairs);
    GridPoint& high = Grid.Walkable(Vector3(1, 1.5f, 0));
    GridBuilder::TwoWay(low, stair);
    GridBuilder::TwoWay(stair, high);
    Load();
    MakeAvatar(Vector3(0, 0.5f, 0));
    Ready();
  }
};

TEST_F(LatticeSnapTest, HalfWayUpAStairStepItStandsOnAnEndOfTheStep) {
  ASSERT_TRUE(Avatar->TryMoveTo(Vector3(1, 1.5f, 0)));
  ASSERT_TRUE(StepUntil([&] { return AvatarAt().x > 0.05f; }, 2)) << "the step is under way";
  // Exactly half way: rounding alone gives (0, 1, 0), where the level has no point.
  const Vector3 halfWay(0.25f, 0.75f, 0);
  ASSERT_EQ(Helper::RoundToHalf(halfWay), Vector3(0, 1, 0));
  Avatar->GetTransform().SetLocalPosition(halfWay);
  Avatar->CancelMove(true);
  const Vector3 at = AvatarAt();
  EXPECT_TRUE(at == Vector3(0, 0.5f, 0) || at == Vector3(0.5f, 1, 0)) << Helper::VectorText(at);

  StepSeconds(1);
  ASSERT_TRUE(Avatar->TryMoveTo(Vector3(1, 1.5f, 0))) << "a later walk starts from a point";
  EXPECT_TRUE(StepUntil([&] { return AvatarAt() == Vector3(1, 1.5f, 0); }, 3)) << Helper::VectorText(AvatarAt());
}

TEST_F(LatticeSnapTest, OnAPointOfTheLatticeItRoundsAsBefore) {
  ASSERT_TRUE(Avatar->TryMoveTo(Vector3(1, 1.5f, 0)));
  ASSERT_TRUE(StepUntil([&] { return AvatarAt().x > 0.05f; }, 2));
  Avatar->GetTransform().SetLocalPosition(Vector3(0.4f, 0.9f, 0));
  Avatar->CancelMove(true);
  EXPECT_EQ(AvatarAt(), Vector3(0.5f, 1, 0));
}

}  // namespace
}  // namespace padvinder::agents_test
