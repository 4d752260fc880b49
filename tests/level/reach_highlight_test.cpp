// The tiles the avatar can reach after a tap: the reachable set the navigator's search gives, and
// the glow on their tiles when a tap starts a walk (none on a refused tap).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "grid/nav_fixture.h"
#include "grid/reachable_points.h"
#include "level/reach_highlight.h"
#include "platform/mesh_renderer.h"
#include "player_input_fixture.h"
#include "support/case_name.h"

namespace padvinder {
namespace {

using engine::Vector3;

// From the floor at (0, 0, 0) and (0.5, 0, 0) up a stair to a landing, a door (closed or open)
// and the floor behind it; an island across a gap; a plain point (no neighbour list) beside the
// start, where the search stops.
struct ReachCase {
  std::string Name;
  bool DoorOpen;
  std::vector<Vector3> Reachable;
};

class ReachablePointsTest : public grid_test::NavFixture, public testing::WithParamInterface<ReachCase> {};

TEST_P(ReachablePointsTest, AreThePointsTheSearchFindsAPathTo) {
  GridPoint& start = Grid.Walkable(Vector3(0, 0, 0));
  GridPoint& floor = Grid.Walkable(Vector3(0.5f, 0, 0));
  GridPoint& stair = Grid.Walkable(Vector3(1, 0.5f, 0), GridPoint::PointTypeName::stairs);
  GridPoint& landing = Grid.Walkable(Vector3(1.5f, 0.5f, 0));
  GridPoint& door = Grid.Walkable(Vector3(2, 0.5f, 0));
  GridPoint& behind = Grid.Walkable(Vector3(2.5f, 0.5f, 0));
  Grid.Walkable(Vector3(3.5f, 0.5f, 0));  // the island across the gap
  GridPoint& plain = Grid.Plain(Vector3(0, 0, 0.5f));
  door.Enabled = GetParam().DoorOpen;
  grid_test::GridBuilder::TwoWay(start, floor);
  grid_test::GridBuilder::TwoWay(floor, stair);
  grid_test::GridBuilder::TwoWay(stair, landing);
  grid_test::GridBuilder::TwoWay(landing, door);
  grid_test::GridBuilder::TwoWay(door, behind);
  grid_test::GridBuilder::OneWay(start, plain.Position);
  Load();

  std::vector<Vector3> reached;
  for (const GridPoint* point : ReachablePoints(*Nav->GetGridPoint(Vector3(0, 0, 0)))) {
    reached.push_back(point->Position);
  }
  const auto order = [](Vector3 a, Vector3 b) { return a.x != b.x ? a.x < b.x : a.z < b.z; };
  std::sort(reached.begin(), reached.end(), order);
  std::vector<Vector3> expected = GetParam().Reachable;
  std::sort(expected.begin(), expected.end(), order);
  EXPECT_EQ(reached, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReachablePointsTest,
    testing::Values(ReachCase{"DoorClosed", false, {{0, 0, 0}, {0.5f, 0, 0}, {1, 0.5f, 0}, {1.5f, 0.5f, 0}}},
                    ReachCase{"DoorOpen",
                              true,
                              {{0, 0, 0}, {0.5f, 0, 0}, {1, 0.5f, 0}, {1.5f, 0.5f, 0}, {2, 0.5f, 0}, {2.5f, 0.5f, 0}}}),
    testing_support::CaseName());

// The input fixture's row of five tiles, each with a block to light, a rock beside it (ground
// without a grid point) and the level root's highlight.
class ReachHighlightTest : public level_test::PlayerInputFixture {
 protected:
  ReachHighlightTest() {
    Reach = &Level->AddComponent<ReachHighlight>();
    for (const auto& child : Level->Children()) {
      if (child->Name() == "Tile") AddBlock(*child);
    }
    AddBlock(AddBox("Rock", PlayerInput::GroundLayer, Vector3(2, 0, 3)));
    // As the game places it: under the controller's node, beside the level root.
    Avatar->GetTransform().SetParent(&World().CreateObject("Controller").GetTransform());
    Step();
  }

  void AddBlock(engine::GameObject& tile) {
    engine::GameObject& block = World().CreateObject(ReachHighlight::TileBlock, &tile.GetTransform());
    auto& renderer = block.AddComponent<engine::MeshRenderer>();
    renderer.Tint = Plain;
    Blocks.push_back(&renderer);
  }

  [[nodiscard]] int Glowing() const {
    return static_cast<int>(
        std::count_if(Blocks.begin(), Blocks.end(), [](const engine::MeshRenderer* r) { return !(r->Tint == Plain); }));
  }

  static constexpr engine::Color Plain{0.2f, 0.25f, 0.6f, 1};
  ReachHighlight* Reach = nullptr;
  std::vector<engine::MeshRenderer*> Blocks;
};

TEST_F(ReachHighlightTest, AWalkLightsTheReachableTilesForAMomentAndNotTheRest) {
  TapAt(Vector3(3, 0, 0));
  EXPECT_EQ(Reach->Lit().size(), 5U);
  EXPECT_EQ(Glowing(), 5) << "the rock has no grid point";
  EXPECT_EQ(Blocks.back()->Tint, Plain);
  StepSeconds(Reach->Seconds + 0.1);
  EXPECT_EQ(Glowing(), 0);
  EXPECT_TRUE(Reach->Lit().empty());
}

TEST_F(ReachHighlightTest, ARefusedTapLightsNothing) {
  TapAt(Vector3(2, 0, 3));
  EXPECT_TRUE(Reach->Lit().empty());
  EXPECT_EQ(Glowing(), 0);
}

TEST_F(ReachHighlightTest, AGlowLeavesTheAlphaToTheOccluderFade) {
  Blocks[1]->Tint.a = 0.25f;
  TapAt(Vector3(3, 0, 0));
  EXPECT_EQ(Blocks[1]->Tint.a, 0.25f);
  StepSeconds(Reach->Seconds + 0.1);
  EXPECT_EQ(Blocks[1]->Tint, (engine::Color{Plain.r, Plain.g, Plain.b, 0.25f}));
}

}  // namespace
}  // namespace padvinder
