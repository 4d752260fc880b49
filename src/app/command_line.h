#pragma once
// The padvinder command line (README.md lists the options).

#include <optional>

#include "app/app_options.h"

namespace padvinder {

// Reads the options into `options`. When the program is to stop at once (--help, --version, a
// refused option, said on standard output or error), the exit code; otherwise nothing.
[[nodiscard]] std::optional<int> ParseCommandLine(int argc, const char* const* argv, AppOptions& options);

}  // namespace padvinder
