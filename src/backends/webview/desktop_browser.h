#pragma once
// The desktop's browser through its URL handler (xdg-open), and where the game's SDL window lies,
// for platform/web_view.h.

#include <optional>
#include <string>

#include "backends/webview/helper_web_view.h"

namespace engine::webview {

// Starts xdg-open on an "http(s)://" or "file://" address (anything else is refused) without
// waiting for it; false with the reason when it cannot start.
bool OpenWithUrlHandler(const std::string& url, std::string& error);

// The screen rectangle of the window the game draws into (the current OpenGL one); nothing
// without one.
[[nodiscard]] std::optional<WindowRect> GameWindowRect();

}  // namespace engine::webview
