#pragma once
// The points an agent standing on a point can walk to, as the navigator's search finds them:
// what a tap could send it to from there.

#include <vector>

#include "grid/grid_point.h"

namespace padvinder {

// `start` and every point the path search finds a path to from it. A flood over the neighbour
// lists, through enabled points as the search goes, gives the candidates; the search confirms
// each one, because its selection bound and its stop at a point without a neighbour list can
// leave a connected point unreached. Runs one search per candidate: meant for a tap, not a frame.
[[nodiscard]] std::vector<GridPoint*> ReachablePoints(GridPoint& start);

}  // namespace padvinder
