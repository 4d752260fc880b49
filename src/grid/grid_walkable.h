#pragma once
// Plain floor and stairs.

#include "grid/grid_point.h"

namespace padvinder {

class GridWalkable final : public GridPoint {};

}  // namespace padvinder
