#pragma once

#include "app/app_options.h"

namespace padvinder {

// Runs the game in a window until it is closed or the asked-for frames or seconds have passed.
// Without a display it says so in one line and fails. Returns the process exit code.
int RunWindowed(const AppOptions& options);

}  // namespace padvinder
