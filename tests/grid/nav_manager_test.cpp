/*
 * Checks the route search and the position lookups of NavManager on small grids built in code. A
 * test adds points, links them and calls Load, which hands them to the level manager and clears
 * the log, so that log expectations cover only the queries made afterwards. The references kept
 * from building still name the loaded points, which lets tests compare pointers and read the costs
 * and parents a search leaves on them. A path comes back target first and without its start; Walk
 * turns it into walking order.
 */
#include "grid/nav_manager.h"

#include <gtest/gtest.h>

#include "nav_fixture.h"

namespace padvinder {
namespace {

using engine::Vector3;
using grid_test::GridBuilder;
using grid_test::Type;

class NavigateTest : public grid_test::NavFixture {};

// Standing on the target normally means there is nothing to walk, so a walkable point gives an
// empty path; a trigger gives a path of just itself.
TEST_F(NavigateTest, SameStartAndTarget) {
  GridPoint& floor = Grid.Walkable({0, 0, 0});
  GridTrigger& trigger = Grid.Trigger({1, 0, 0});
  GridBuilder::TwoWay(floor, trigger);
  Load();
  EXPECT_TRUE(Nav->NavigateToPoint({0, 0, 0}, {0, 0, 0}, true).empty());
  // A tap on the trigger the agent stands on steps on it again.
  EXPECT_EQ(Nav->NavigateToPoint({1, 0, 0}, {1, 0, 0}, true), NavigationPath{&trigger});
  EXPECT_TRUE(Log.Lines().empty());
}

// Both cases return an empty path, but only the disabled target is logged. The point at x = 5 has
// no links, so that search runs out of points and ends silently.
TEST_F(NavigateTest, DisabledOrUnreachableTarget) {
  auto line = Grid.Line({0, 0, 0}, 3);
  Grid.Walkable({5, 0, 0});
  line[2]->Enabled = false;
  Load();
  EXPECT_TRUE(Nav->NavigateToPoint({0, 0, 0}, {2, 0, 0}, true).empty());
  EXPECT_EQ(Log.Texts(), std::vector<std::string>{"[Movement] Target Point is disabled"});
  Log.Clear();
  EXPECT_TRUE(Nav->NavigateToPoint({0, 0, 0}, {5, 0, 0}, true).empty());
  EXPECT_TRUE(Log.Lines().empty());
}

TEST_F(NavigateTest, DisabledPointsAreWalkedAround) {
  // 0 - 1 - 2 with a detour over z = 1; the middle point is disabled.
  auto line = Grid.Line({0, 0, 0}, 3);
  auto detour = Grid.Line({0, 0, 1}, 3);
  // Each point is tied to its counterpart, so the route can leave the blocked line at x = 0 and
  // come back at x = 2.
  for (int i = 0; i < 3; ++i) GridBuilder::TwoWay(*line[i], *detour[i]);
  line[1]->Enabled = false;
  Load();
  EXPECT_EQ(Walk(Nav->NavigateToPoint({0, 0, 0}, {2, 0, 0}, true)),
            (std::vector<Vector3>{{0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {2, 0, 0}}));
}

// Both routes cost 2 and are mirror images, so their scores tie at each step and only the order of
// the start's neighbour list decides. Each pass loads a new grid with that order swapped, which
// rules out a fixed preference for one axis.
TEST_F(NavigateTest, EqualRoutesGoThroughTheNeighbourListedFirst) {
  for (const bool viaZ : {true, false}) {
    GridPoint& start = Grid.Walkable({0, 0, 0});
    GridPoint& alongX = Grid.Walkable({1, 0, 0});
    GridPoint& alongZ = Grid.Walkable({0, 0, 1});
    GridPoint& target = Grid.Walkable({1, 0, 1});
    GridBuilder::OneWay(start, viaZ ? alongZ.Position : alongX.Position);
    GridBuilder::OneWay(start, viaZ ? alongX.Position : alongZ.Position);
    GridBuilder::OneWay(alongX, target.Position);
    GridBuilder::OneWay(alongZ, target.Position);
    Load();
    EXPECT_EQ(Walk(Nav->NavigateToPoint({0, 0, 0}, {1, 0, 1}, true)),
              (std::vector<Vector3>{viaZ ? Vector3(0, 0, 1) : Vector3(1, 0, 0), {1, 0, 1}}));
  }
}

TEST_F(NavigateTest, APointKeepsTheCostAndParentItEnteredWith) {
  // P1 is selected first (lower FScore) and reaches M the long way; the shorter way through P2
  // comes later and is ignored.
  GridPoint& start = Grid.Walkable({0, 0, 0});
  // With the target at x = 10, P1 scores 2 + 8 = 10 and P2 scores 3 + 10.44 = 13.44. M enters
  // through P1 at a cost of 2 + 5.39 = 7.39 and a score of about 18.57, so P2 is still selected
  // before M. It offers M a cost of 3 + 2 = 5, which must change neither cost nor parent.
  GridPoint& p1 = Grid.Walkable({2, 0, 0});
  GridPoint& p2 = Grid.Walkable({0, 0, 3});
  GridPoint& m = Grid.Walkable({0, 0, 5});
  GridPoint& target = Grid.Walkable({10, 0, 0});
  GridBuilder::OneWay(start, p1.Position);
  GridBuilder::OneWay(start, p2.Position);
  GridBuilder::OneWay(p1, m.Position);
  GridBuilder::OneWay(p2, m.Position);
  GridBuilder::OneWay(m, target.Position);
  Load();
  EXPECT_EQ(Nav->NavigateToPoint({0, 0, 0}, {10, 0, 0}, true), (NavigationPath{&target, &m, &p1}));
  EXPECT_FLOAT_EQ(m.GScore, 2 + Vector3::Distance({2, 0, 0}, {0, 0, 5}));
  EXPECT_EQ(m.ParentNode, &p1);
  EXPECT_EQ(start.ParentNode, nullptr);
}

TEST_F(NavigateTest, AtMostTwoHundredFiftySelections) {
  // Ten points more than the limit, so that point 250 exists and is linked; only the number of
  // selections can keep the search from it.
  Grid.Line({0, 0, 0}, 260);
  Load();
  // Along a line each selection takes the next point: the 250th selection is point 249.
  EXPECT_EQ(Nav->NavigateToPoint({0, 0, 0}, {249, 0, 0}, false).size(), 249u);
  EXPECT_TRUE(Log.Lines().empty());
  // Point 250 would need selection 251. Unlike an unreachable target, running into the limit
  // leaves a warning.
  EXPECT_TRUE(Nav->NavigateToPoint({0, 0, 0}, {250, 0, 0}, false).empty());
  ASSERT_EQ(Log.Lines().size(), 1u);
  EXPECT_EQ(Log.Lines()[0].Text, "[Movement] Didn't find a route ");
  EXPECT_EQ(Log.Lines()[0].Level, engine::LogLevel::Warning);
}

TEST_F(NavigateTest, APlainPointEndsTheSearchEvenAsTarget) {
  GridPoint& plain = Grid.Plain({0, 0, 0});
  GridPoint& next = Grid.Walkable({1, 0, 0});
  GridBuilder::OneWay(next, plain.Position);
  Load();
  EXPECT_TRUE(Nav->NavigateToPoint({0, 0, 0}, {1, 0, 0}, true).empty());
  // The plain point is linked from the start here, so it can be reached, and still no path comes
  // back and nothing is logged.
  EXPECT_TRUE(Nav->NavigateToPoint({1, 0, 0}, {0, 0, 0}, true).empty());
  EXPECT_TRUE(Log.Lines().empty());
}

TEST_F(NavigateTest, TargetIsSnappedAndMinusZeroFindsTheKey) {
  Grid.Line({-1, 0, 0}, 3);
  Load();
  // -0.2 snaps to -0, which is the key of the point at 0.
  EXPECT_EQ(Walk(Nav->NavigateToPoint({-1, 0, 0}, {-0.2f, 0.1f, -0.2f}, true)), (std::vector<Vector3>{{0, 0, 0}}));
  // The target's x of 0.76 goes to 1 and its z of 0.2 to 0, so the walk ends at (1, 0, 0).
  EXPECT_EQ(Walk(Nav->NavigateToPoint({-1, 0, 0}, {0.76f, 0, 0.2f}, true)),
            (std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}}));
}

// An end that matches no point exactly may stand for a point in the same column, above or below
// it. The height difference must stay under 0.5, for the start and the target alike.
TEST_F(NavigateTest, EndsLessThanHalfAUnitAboveOrBelowAPoint) {
  Grid.Line({0, 0, 0}, 2);
  Load();
  EXPECT_EQ(Walk(Nav->NavigateToPoint({0, 0.4f, 0}, {1, 0, 0}, true)), (std::vector<Vector3>{{1, 0, 0}}));
  EXPECT_EQ(Walk(Nav->NavigateToPoint({0, -0.4f, 0}, {1, 0.25f, 0}, false)), (std::vector<Vector3>{{1, 0, 0}}));
  EXPECT_TRUE(Log.Lines().empty());
  // Half a unit is too far.
  EXPECT_TRUE(Nav->NavigateToPoint({0, 0.5f, 0}, {1, 0, 0}, true).empty());
  EXPECT_TRUE(Log.Contains("[Movement] Start doesn't exist"));
}

// The points at heights 0 and 0.25 are 0.1 and 0.15 away from the target's 0.1. Both qualify, and
// the search reports a missing end rather than choosing the nearer one.
TEST_F(NavigateTest, MissingEnds) {
  Grid.Line({0, 0, 0}, 2);
  Grid.Walkable({3, 0, 0});
  Grid.Walkable({3, 0.25f, 0});
  Load();
  // Two points within half a unit of the target's height: no single candidate.
  EXPECT_TRUE(Nav->NavigateToPoint({0, 0, 0}, {3, 0.1f, 0}, false).empty());
  EXPECT_EQ(Log.Texts(),
            (std::vector<std::string>{"[Movement] End doesn't exist", "[Movement]   End : (3.0, 0.1, 0.0)"}));
  Log.Clear();

  // A missing start gives two lines: an error with the reason, then a warning with the position
  // asked for.
  EXPECT_TRUE(Nav->NavigateToPoint({5, 0, 5}, {1, 0, 0}, false).empty());
  ASSERT_EQ(Log.Lines().size(), 2u);
  EXPECT_EQ(Log.Lines()[0].Text, "[Movement] Start doesn't exist");
  EXPECT_EQ(Log.Lines()[0].Level, engine::LogLevel::Error);
  EXPECT_EQ(Log.Lines()[1].Text, "[Movement] Start : (5.0, 0.0, 5.0)");
  EXPECT_EQ(Log.Lines()[1].Level, engine::LogLevel::Warning);
  Log.Clear();

  // The target found by the fallback is searched again from the missing start.
  EXPECT_TRUE(Nav->NavigateToPoint({5, 0, 5}, {1, 0.3f, 0}, false).empty());
  EXPECT_EQ(Log.Count("[Movement] Start doesn't exist"), 2);
}

class PositionServiceTest : public grid_test::NavFixture {};

TEST_F(PositionServiceTest, GetGridPoint) {
  GridPoint& low = Grid.Walkable({0, 0, 0});
  Grid.Walkable({1, 0, 0});
  Grid.Walkable({1, 0.5f, 0});
  Load();
  EXPECT_EQ(Nav->GetGridPoint({0, 0, 0}), &low);
  EXPECT_EQ(Nav->GetGridPoint({0, 0.4f, 0}), &low);
  EXPECT_TRUE(Log.Lines().empty());
  // Heights 0 and 0.5 are 0.2 and 0.3 away, so there are two candidates and the result is null.
  // This message prints two decimals, where the route search prints one.
  EXPECT_EQ(Nav->GetGridPoint({1, 0.2f, 0}), nullptr);
  EXPECT_EQ(Log.Texts(), std::vector<std::string>{"[Movement] Search Failed for :(1.00, 0.20, 0.00)"});
}

// The points beyond the first three get no explicit links, so the lookup has to go by position.
// Along x it passes the trigger and stops on the jump point at 4, although a point follows at 5;
// along z it passes the stairs. A zero direction gives the starting point itself, and a start
// without a point gives null.
TEST_F(PositionServiceTest, LastPointInDirection) {
  auto run = Grid.Line({0, 0, 0}, 3);
  Grid.Trigger({3, 0, 0});
  Grid.Movement({4, 0, 0}, Type::jump, {8, 0, 0});
  Grid.Walkable({5, 0, 0});
  Grid.Walkable({0, 0, 1}, Type::stairs);
  Grid.Walkable({0, 0, 2});
  Load();
  const Vector3 x(1, 0, 0);
  EXPECT_EQ(Nav->GetLastPointInDirection({0, 0, 0}, x)->Position, Vector3(4, 0, 0));
  EXPECT_EQ(Nav->GetLastPointInDirection({5, 0, 0}, x)->Position, Vector3(5, 0, 0));
  EXPECT_EQ(Nav->GetLastPointInDirection({0, 0, 0}, {0, 0, 1})->Position, Vector3(0, 0, 2));
  EXPECT_EQ(Nav->GetLastPointInDirection({0, 0, 0}, {0, 0, 0}), run[0]);
  EXPECT_EQ(Nav->GetLastPointInDirection({9, 0, 0}, x), nullptr);
}

// The boost pad and the trigger are listed first and passed over; the stairs are taken even though
// they are disabled.
TEST_F(PositionServiceTest, WalkableNeighbour) {
  GridPoint& centre = Grid.Walkable({0, 0, 0});
  GridPoint& pad = Grid.Movement({1, 0, 0}, Type::boost, {2, 0, 0});
  GridPoint& trigger = Grid.Trigger({0, 0, 1});
  GridPoint& stairs = Grid.Walkable({-1, 0, 0}, Type::stairs);
  GridPoint& lonely = Grid.Walkable({5, 0, 5});
  stairs.Enabled = false;
  for (GridPoint* n : {&pad, &trigger, &stairs}) GridBuilder::OneWay(centre, n->Position);
  GridBuilder::OneWay(lonely, pad.Position);
  Load();
  Manager->GetGameObject().GetTransform().SetPosition({10, 1, -2});

  EXPECT_EQ(Nav->GetWalkableNeighbour({0, 0, 0}, false), Vector3(-1, 0, 0));
  // With the flag set the root position is added: (-1, 0, 0) + (10, 1, -2) = (9, 1, -2). The
  // position half a unit above the point is accepted here.
  EXPECT_EQ(Nav->GetWalkableNeighbour({0, 0.5f, 0}, true), Vector3(9, 1, -2));
  EXPECT_EQ(Nav->GetWalkableNeighbour({0, 0.3f, 0}, false), Vector3(-1, 0, 0));
  EXPECT_TRUE(Log.Lines().empty());
  // The only neighbour is a boost pad, so the answer falls back to the point's own position,
  // without the root offset, and a line is logged.
  EXPECT_EQ(Nav->GetWalkableNeighbour({5, 0.5f, 5}, true), Vector3(5, 0, 5));
  EXPECT_EQ(Log.Texts(), std::vector<std::string>{"No gridpoint available"});
}

// Only the root's position counts, not its scale: (1, 0.5, 2) + (10, 1, -2) = (11, 1.5, 0), with
// the scale of 2 leaving no trace.
TEST_F(PositionServiceTest, WorldPositionsAddTheRootPosition) {
  GridPoint& point = Grid.Walkable({1, 0.5f, 2});
  Load();
  engine::Transform& root = Manager->GetGameObject().GetTransform();
  root.SetPosition({10, 1, -2});
  root.SetLocalScale({2, 2, 2});
  EXPECT_EQ(Nav->GetWorldGridPointPosition(point), Vector3(11, 1.5f, 0));
  EXPECT_EQ(Nav->GetWorldGridPointPosition(Vector3(0, 0, 0)), Vector3(10, 1, -2));
  EXPECT_FLOAT_EQ(NavManager::CalculateHScore({0, 0, 0}, {3, 4, 0}), 5);
}

}  // namespace
}  // namespace padvinder
