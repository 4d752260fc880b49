#pragma once
// A point that switches the level objects carrying its identifier bits.

#include "grid/actionable_ids.h"
#include "grid/grid_point.h"

namespace padvinder {

class GridTrigger final : public GridPoint {
 public:
  void Action() const override;

  ActionableIds::ID IdMask{};
};

}  // namespace padvinder
