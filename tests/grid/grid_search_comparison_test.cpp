// The heap-ordered search against a literal scan of the open list: same paths, same scores and
// parents left in every point, same warnings, on random graphs full of equal scores.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "grid/grid_search.h"
#include "grid/grid_walkable.h"
#include "grid/nav_manager.h"
#include "platform/log.h"

namespace padvinder {
namespace {

using engine::Vector3;

// Compares addresses, not positions, because several points of a random graph may share one
// position. The linear cost is acceptable for graphs of at most 420 points.
bool Contains(const std::vector<GridPoint*>& list, const GridPoint* p) {
  return std::find(list.begin(), list.end(), p) != list.end();
}

// The search as a plain scan: smallest FScore, first in open-list order among equals.
NavigationPath ScanSearch(GridPoint& start, const GridPoint& target) {
  std::vector<GridPoint*> open{&start};
  std::vector<GridPoint*> closed;
  start.ParentNode = nullptr;
  start.GScore = 0;
  start.HScore = 0;
  for (int counter = 0;;) {
    GridPoint* current = nullptr;
    if (!open.empty()) {
      float best = open.front()->FScore();
      for (const GridPoint* p : open) best = std::min(best, p->FScore());
      // The minimum is found first and then its first holder in list order, so a tie goes to the
      // point that was opened earliest. The heap search has to reproduce this order, or parents
      // and paths diverge.
      current = *std::find_if(open.begin(), open.end(), [best](const GridPoint* p) { return p->FScore() == best; });
      open.erase(std::find(open.begin(), open.end(), current));
      closed.push_back(current);
    }
    // A selected point without a position list ends the whole search with an empty path and no
    // warning. The check comes before the target test, so it applies even when that point is the
    // target.
    if (current == nullptr || !current->NeighbourPosList) return {};
    if (current->Position == target.Position) {
      NavigationPath path;
      // The walk stops at the point without a parent, so the path runs from the target back
      // towards the start and leaves the start out. When start and target coincide the path is
      // empty, just as on failure.
      for (GridPoint* p = current; p->ParentNode != nullptr; p = p->ParentNode) path.push_back(p);
      return path;
    }
    for (GridPoint* n : current->NeighbourList) {
      // A point already open keeps its first parent and scores even if a cheaper way to it turns
      // up later. This departure from textbook A* is part of the behaviour being compared.
      if (Contains(closed, n) || Contains(open, n) || !n->Enabled) continue;
      n->HScore = NavManager::CalculateHScore(n->Position, target.Position);
      n->GScore = current->GScore + Vector3::Distance(current->Position, n->Position);
      n->ParentNode = current;
      open.push_back(n);
    }
    // The count rises after a selection has been expanded, so a target taken as selection number
    // MaxSelections is still accepted; one selection later is too late.
    if (++counter >= GridSearch::MaxSelections) {
      engine::Log::Warning("[Movement] Didn't find a route ");
      return {};
    }
  }
}

// A random graph on a small lattice (so many scores tie), built as two identical copies.
struct RandomGraph {
  struct Node {
    Vector3 Position;
    bool Enabled;
    bool HasList;
    std::vector<int> Neighbours;
  };

  // All draws come from the one shared generator, so adding, removing or reordering a draw changes
  // this graph and those built after it.
  RandomGraph(std::mt19937& random, bool big) {
    const int count =
        big ? std::uniform_int_distribution<int>(260, 420)(random) : std::uniform_int_distribution<int>(2, 200)(random);
    const int width = std::uniform_int_distribution<int>(2, 24)(random);
    std::uniform_int_distribution<int> lattice(0, width - 1);
    std::uniform_int_distribution<int> height(0, 2);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> degree(0, 6);
    std::uniform_int_distribution<int> any(0, count - 1);
    for (int i = 0; i < count; ++i) {
      // With width 2 there are just 2 x 3 x 2 = 12 possible positions, so points pile up on the
      // same spot and equal scores become common.
      nodes.push_back({{static_cast<float>(lattice(random)), 0.5f * static_cast<float>(height(random)),
                        static_cast<float>(lattice(random))},
                       percent(random) < (big ? 99 : 85),
                       percent(random) < (big ? 100 : 97),
                       {}});
    }
    // Mostly near neighbours in index order, so long walks exist, and a few jumps anywhere;
    // the big graphs are chains long enough to reach the selection bound.
    for (int i = 0; i < count; ++i) {
      if (big && i + 1 < count) nodes[i].Neighbours.push_back(i + 1);
      const int links = degree(random);
      for (int k = 0; k < links; ++k) {
        // The result may be the point itself or a neighbour it already has. Both are harmless to
        // the scan, which skips closed and open points.
        const int near = std::clamp(i + std::uniform_int_distribution<int>(-3, 3)(random), 0, count - 1);
        nodes[i].Neighbours.push_back(percent(random) < 90 ? near : any(random));
      }
    }
  }

  [[nodiscard]] std::vector<std::unique_ptr<GridPoint>> Build() const {
    std::vector<std::unique_ptr<GridPoint>> points;
    for (const Node& n : nodes) {
      points.push_back(GridPoint::CreateGridPoint<GridWalkable>(GridPoint::PointTypeName::walkable, n.Position));
      points.back()->Enabled = n.Enabled;
      if (n.HasList) points.back()->NeighbourPosList.emplace();
    }
    // Links need a second pass because a neighbour may have a higher index and must exist before
    // its address is taken. The pointers don't own their points; the returned vector does.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      for (const int j : nodes[i].Neighbours) points[i]->NeighbourList.push_back(points[j].get());
    }
    return points;
  }

  std::vector<Node> nodes;
};

// Turns pointers into indices so that two separate copies can be compared: -1 means no parent, -2
// a pointer from outside this graph.
int IndexOf(const std::vector<std::unique_ptr<GridPoint>>& points, const GridPoint* p) {
  if (p == nullptr) return -1;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (points[i].get() == p) return static_cast<int>(i);
  }
  return -2;
}

std::vector<int> Indices(const std::vector<std::unique_ptr<GridPoint>>& points, const NavigationPath& path) {
  std::vector<int> indices;
  for (const GridPoint* p : path) indices.push_back(IndexOf(points, p));
  return indices;
}

TEST(GridSearchComparisonTest, HeapSelectsExactlyAsTheOpenListScan) {
  std::mt19937 random(20240611);
  // One search object serves all 360 queries, so state left over from an earlier query would show
  // up as a difference.
  GridSearch search;
  int found = 0;
  int bounded = 0;
  for (int graph = 0; graph < 45; ++graph) {
    const bool big = graph % 3 == 0;
    const RandomGraph shape(random, big);
    const auto scanned = shape.Build();
    const auto heaped = shape.Build();
    std::uniform_int_distribution<int> any(0, static_cast<int>(shape.nodes.size()) - 1);
    // Points are not reset between queries. Both copies carry the same old scores forward, and the
    // comparison below covers untouched points too.
    for (int query = 0; query < 8; ++query) {
      int s = any(random);
      int t = any(random);
      // Far along a big graph's chain, where the bound is reached unless a jump shortcuts.
      if (big && query % 2 == 1) {
        // Start and target sit at opposite ends of the chain: with 300 points and s = 4, t is 295.
        s = std::uniform_int_distribution<int>(0, 10)(random);
        t = static_cast<int>(shape.nodes.size()) - 1 - s;
      }
      engine::LogCapture scanLog;
      const auto expected = Indices(scanned, ScanSearch(*scanned[s], *scanned[t]));
      // Copied before the second capture opens, so it holds the lines of the scan alone.
      const std::vector<std::string> expectedLog = scanLog.Texts();
      engine::LogCapture heapLog;
      const auto actual = Indices(heaped, search.FindPath(*heaped[s], *heaped[t]));
      ASSERT_EQ(actual, expected) << "graph " << graph << " query " << query;
      ASSERT_EQ(heapLog.Texts(), expectedLog) << "graph " << graph << " query " << query;
      for (std::size_t i = 0; i < scanned.size(); ++i) {
        ASSERT_EQ(heaped[i]->GScore, scanned[i]->GScore) << "graph " << graph << " point " << i;
        ASSERT_EQ(heaped[i]->HScore, scanned[i]->HScore) << "graph " << graph << " point " << i;
        ASSERT_EQ(IndexOf(heaped, heaped[i]->ParentNode), IndexOf(scanned, scanned[i]->ParentNode))
            << "graph " << graph << " point " << i;
      }
      found += expected.empty() ? 0 : 1;
      // The scan logs nothing but the warning about the selection bound, so any line means the
      // bound was hit.
      bounded += expectedLog.empty() ? 0 : 1;
    }
  }
  // The random graphs must exercise both successful searches and the selection bound.
  EXPECT_GT(found, 100);
  EXPECT_GT(bounded, 10);
}

}  // namespace
}  // namespace padvinder
