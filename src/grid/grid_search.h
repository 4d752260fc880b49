#pragma once
// The navigator's A* search over the neighbour lists, at most MaxSelections points selected.
//
// Selection takes the open point with the smallest FScore, the first to enter the open list
// among equal scores; a point's scores and parent are set once, when it enters the open list,
// and never improved. Open points are kept in a heap ordered by (FScore, entry order), which
// selects exactly what a scan of the open list in entry order would. Both go into one integer
// key: the bits of a score that is never negative order as the score does.

#include <cstdint>
#include <vector>

#include "grid/grid_point.h"

namespace padvinder {

// A path: the first step at the back (the top of the stack), the target at the front. The
// start is not in it; empty means no path.
using NavigationPath = std::vector<GridPoint*>;

class GridSearch {
 public:
  static constexpr int MaxSelections = 250;

  // Searches from `start` to `target`, writing parents and scores into the points it reaches.
  [[nodiscard]] NavigationPath FindPath(GridPoint& start, const GridPoint& target);

 private:
  struct OpenEntry {
    // The FScore's bits above, the entry order below.
    std::uint64_t Key;
    GridPoint* Point;
  };

  // The path that ends at `reached`, read back along the parents.
  static NavigationPath BuildPath(GridPoint& reached);

  std::vector<OpenEntry> _open;
  // Marks are unique across searches of every level, so no point needs clearing.
  static inline std::uint64_t _searches = 0;
};

}  // namespace padvinder
