#pragma once
// Reads a level file into grid points. The file is XML read by position only: element and
// attribute names are never looked at, so the order of nodes is everything.
//
//   root / point container / point elements, each with child nodes:
//     0 info      type [, enabled, identifier mask]   (the long form has 2 or more attributes)
//     1 position  x, y, z
//     2 link (GridMovement) or neighbour list; in the short form its attribute 0 also gives
//       the enabled flag and a trigger's mask
//     3 neighbour list of a GridMovement element
//   A point element's attribute 0 is its class ("GridPoint" when it has no attribute).

#include <memory>
#include <string_view>
#include <vector>

#include "grid/grid_point.h"

namespace padvinder {

class LevelContainerRuntime {
 public:
  // Where a point element keeps its type-specific property.
  static constexpr int SpecialPropertyIndex = 2;

  // The points of the level file, in file order. Throws LevelReadError on a structural fault,
  // naming the point element and what is wrong; elements of an unknown class are skipped.
  // With loadNeighbours false every neighbour-position list stays empty.
  [[nodiscard]] std::vector<std::unique_ptr<GridPoint>> LoadCustom(std::string_view str, bool loadNeighbours) const;
};

}  // namespace padvinder
