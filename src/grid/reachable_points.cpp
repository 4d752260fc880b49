/*
 * Collects the points that can be walked to from one point: Connected gathers candidates breadth
 * first, and GridSearch then has to find a path to each.
 */
#include "grid/reachable_points.h"

#include <unordered_set>

#include "grid/grid_search.h"

namespace padvinder {
namespace {

// The enabled points joined to `start` by neighbour links, `start` first.
std::vector<GridPoint*> Connected(GridPoint& start) {
  std::vector<GridPoint*> connected{&start};
  std::unordered_set<const GridPoint*> seen{&start};
  // Indexed rather than iterated, because push_back may reallocate the vector being walked.
  for (std::size_t next = 0; next < connected.size(); ++next) {
    for (GridPoint* neighbour : connected[next]->NeighbourList) {
      if (neighbour->Enabled && seen.insert(neighbour).second) connected.push_back(neighbour);
    }
  }
  return connected;
}

}  // namespace

std::vector<GridPoint*> ReachablePoints(GridPoint& start) {
  std::vector<GridPoint*> reachable{&start};
  GridSearch search;
  const std::vector<GridPoint*> candidates = Connected(start);
  // Connected puts start first, so begin() + 1 is valid; start is already in the result.
  for (auto it = candidates.begin() + 1; it != candidates.end(); ++it) {
    if (!search.FindPath(start, **it).empty()) reachable.push_back(*it);
  }
  return reachable;
}

}  // namespace padvinder
