#include "grid/grid_point.h"
#include "level_objects/level_control.h"
#include "platform/world.h"
