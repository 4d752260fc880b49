#pragma once
// A teleporter, jump or boost pad.

#include "grid/grid_point.h"

namespace padvinder {

class GridMovement final : public GridPoint {
 public:
  void Action() const override;
  void Passover() const override;

  // The destination of a teleporter or jump; for a boost, the point that gives the direction.
  engine::Vector3 LinkedGridPoint;
};

}  // namespace padvinder
