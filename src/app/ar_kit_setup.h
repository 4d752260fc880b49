#pragma once
// The AR kit of a run: the camera source and intrinsics the command line names.

#include "app/app_options.h"
#include "platform/world.h"

namespace padvinder {

// Before the first scene loads. Without a camera source the kit stays absent.
void SetUpArKit(engine::World& world, const AppOptions& options);

}  // namespace padvinder
