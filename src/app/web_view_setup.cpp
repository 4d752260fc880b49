/*
 * Gives a run with a window its web pages. Links are handed to the desktop's URL handler, and when
 * a helper program is found on disk, the world's web-view service also gets a maker that builds
 * each view on it. The helper is looked up once, during set-up.
 */
#include "app/web_view_setup.h"

#include <system_error>
#include <vector>

#include "backends/webview/desktop_browser.h"
#include "backends/webview/helper_web_view.h"
#include "platform/log.h"
#include "platform/web_view.h"

namespace padvinder {

namespace {

constexpr const char* HelperName = "padvinder-webview";

}  // namespace

std::optional<std::filesystem::path> WebViewHelper() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  std::vector<std::filesystem::path> places;
  // For a program at /opt/game/bin/play this tries /opt/game/bin/padvinder-webview, then
  // /opt/game/libexec/padvinder/padvinder-webview. When the link cannot be read, both are left
  // out.
  if (!error) {
    places.push_back(program.parent_path() / HelperName);
    places.push_back(program.parent_path().parent_path() / "libexec" / "padvinder" / HelperName);
  }
#ifdef PADVINDER_WEBVIEW_HELPER_BUILT
  places.emplace_back(PADVINDER_WEBVIEW_HELPER_BUILT);
#endif
  for (const std::filesystem::path& place : places) {
    if (std::filesystem::is_regular_file(place, error)) return place;
  }
  return std::nullopt;
}

void SetUpWebViews(engine::World& world, const AppOptions& options) {
  if (options.Headless) return;
  engine::WebViews& views = world.Service<engine::WebViews>();
  // Set before the helper is looked up, so that the early return below still leaves pages a way to
  // open.
  views.SetBrowserOpener(engine::webview::OpenWithUrlHandler);
  const std::optional<std::filesystem::path> helper = WebViewHelper();
  if (!helper) {
    engine::Log::Warning(std::string("[WebView] No ") + HelperName + " found: web pages open in the desktop's browser");
    return;
  }
  // The path is captured by value, because the local optional is gone by the time a view is made.
  views.SetMaker([path = *helper](engine::WebViewCallbacks callbacks) -> std::unique_ptr<engine::WebViewPlugin> {
    return std::make_unique<engine::webview::HelperWebView>(path, std::move(callbacks),
                                                            engine::webview::GameWindowRect);
  });
}

}  // namespace padvinder
