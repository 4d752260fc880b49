#pragma once

#include "app/app_options.h"

namespace padvinder {

// Runs the game without a window at a fixed 1/60 s per frame until the asked-for frames or
// seconds have passed (or forever). Returns the process exit code.
int RunHeadless(const AppOptions& options);

}  // namespace padvinder
