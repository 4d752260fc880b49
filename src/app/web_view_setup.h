#pragma once
// The web pages of a run: in a window, the in-game web view on the helper program
// padvinder-webview and the desktop's browser through its URL handler; headless, neither (a web
// view reports that it is absent and nothing opens in a browser).

#include <filesystem>
#include <optional>

#include "app/app_options.h"
#include "platform/world.h"

namespace padvinder {

// Before the first scene loads.
void SetUpWebViews(engine::World& world, const AppOptions& options);

// The helper program: beside the running program, else where it is installed, else where the
// build put it; nothing when none is there.
[[nodiscard]] std::optional<std::filesystem::path> WebViewHelper();

}  // namespace padvinder
