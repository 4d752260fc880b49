#include <vector>

#include "grid/helper.h"
