#include "grid/grid_point.h"
