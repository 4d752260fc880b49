#pragma once
// The in-game web view of platform/web_view.h on the helper program padvinder-webview (WebKitGTK):
// the game starts it as a child process on first use, steers it over a socket (one JSON line per
// command and event, web_view_protocol.h) and keeps its window over the game window, inside the
// margins. A helper that cannot start, has no display or ends makes the view unavailable; every
// load then reports a load error.

#include <sys/types.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/json.h"
#include "platform/web_view.h"

namespace engine::webview {

// The game window's place on the screen, in pixels.
struct WindowRect {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  bool operator==(const WindowRect&) const = default;
};

class HelperWebView final : public WebViewPlugin {
 public:
  using WindowPlace = std::function<std::optional<WindowRect>()>;

  // Starts `helper`; `window` tells where the game window is (nothing: not known).
  HelperWebView(const std::filesystem::path& helper, WebViewCallbacks callbacks, WindowPlace window);
  ~HelperWebView() override;
  HelperWebView(const HelperWebView&) = delete;
  HelperWebView& operator=(const HelperWebView&) = delete;

  [[nodiscard]] bool Available() const override { return _socket >= 0; }
  void SetMargins(WebViewMargins margins) override;
  void SetVisibility(bool visible) override;
  [[nodiscard]] bool GetVisibility() const override { return _visible; }
  void LoadURL(const std::string& url) override;
  void GoBack() override;
  void GoForward() override;
  [[nodiscard]] bool CanGoBack() const override { return _canGoBack; }
  [[nodiscard]] int Progress() const override { return _progress; }
  void EvaluateJS(const std::string& script) override;
  void Poll() override;

 private:
  void Start(const std::filesystem::path& helper);
  void Send(const Json& command);
  void Handle(const Json& event);
  // The helper is gone: the view is unavailable from now on, and says why once.
  void Lost(const std::string& reason);
  void Place();

  WebViewCallbacks _callbacks;
  WindowPlace _window;
  WebViewMargins _margins;
  std::optional<WindowRect> _placed;
  int _socket = -1;
  pid_t _child = -1;
  std::string _received;
  // Why the view is unavailable, until a load reports it.
  std::string _lostReason;
  int _pendingErrors = 0;
  bool _visible = false;
  bool _canGoBack = false;
  int _progress = 0;
};

}  // namespace engine::webview
