#pragma once
// The online side of a run: the service settings, the transfer layer and the analytics sinks.

#include "app/app_options.h"
#include "platform/world.h"

namespace padvinder {

// Before the first scene loads.
void SetUpOnline(engine::World& world, const AppOptions& options);

}  // namespace padvinder
