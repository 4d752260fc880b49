#pragma once
// Web pages outside the game's own drawing: the in-game web view (a browser engine laid over the
// game window, steered by the game) and the desktop's browser. Both are a service of the world,
// WebViews, that the program's set-up equips (a backend); a test equips it with its own.
//
// Without a web-view backend a view is absent: every load reports the load error AbsentError on
// the next poll. Without a browser opener, opening an address in the browser logs one line and
// opens nothing.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class World;

// What the page and the engine tell the game. Each is called from WebViewPlugin::Poll only, on the
// game's thread.
struct WebViewCallbacks {
  // A message the page's script sent over the bridge (window.padvinder.call(text)).
  std::function<void(const std::string&)> FromPage;
  // A page did not load (or the view cannot show pages at all).
  std::function<void(const std::string&)> LoadError;
  // A page finished loading: its address.
  std::function<void(const std::string&)> Loaded;
  // An address the page itself navigated to that is not shown in the view; WebViews::Create
  // sets it to open the address in the desktop's browser.
  std::function<void(const std::string&)> Elsewhere;
};

// Where the view lies: its distances in pixels from the game window's edges.
struct WebViewMargins {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
};

// One in-game web view. Navigation the page starts itself to anything else than the addresses the
// game loaded is handed to the desktop's browser, never shown in the view.
class WebViewPlugin {
 public:
  virtual ~WebViewPlugin() = default;
  // False for a view that cannot show pages (no backend, no display, the engine missing or its
  // helper gone): its loads report load errors.
  [[nodiscard]] virtual bool Available() const = 0;
  virtual void SetMargins(WebViewMargins margins) = 0;
  virtual void SetVisibility(bool visible) = 0;
  [[nodiscard]] virtual bool GetVisibility() const = 0;
  // A "file://" address of a page in the data directory, or an "http(s)://" address.
  virtual void LoadURL(const std::string& url) = 0;
  virtual void GoBack() = 0;
  virtual void GoForward() = 0;
  [[nodiscard]] virtual bool CanGoBack() const = 0;
  // The load progress of the page, 0 to 100.
  [[nodiscard]] virtual int Progress() const = 0;
  // Runs a script of the game in the page (never a text the page sent).
  virtual void EvaluateJS(const std::string& script) = 0;
  // Delivers what happened since the last poll through the callbacks; once per frame.
  virtual void Poll() = 0;
};

// The script that makes a page send its browser identification back, prefixed with "ua=".
inline constexpr const char* UserAgentScript = "window.padvinder.call('ua=' + navigator.userAgent);";

class WebViews {
 public:
  // Makes a view.
  using Maker = std::function<std::unique_ptr<WebViewPlugin>(WebViewCallbacks callbacks)>;
  // Opens an address in the desktop's browser; false (with the reason) when it could not.
  using BrowserOpener = std::function<bool(const std::string& url, std::string& error)>;

  // The load error of a view without a backend.
  static constexpr const char* AbsentError = "no web view in this run";

  explicit WebViews(World& /*world*/) {}

  void SetMaker(Maker maker) { _maker = std::move(maker); }
  void SetBrowserOpener(BrowserOpener opener) { _opener = std::move(opener); }

  // A new view, hidden; an absent one without a backend.
  [[nodiscard]] std::unique_ptr<WebViewPlugin> Create(WebViewCallbacks callbacks) const;
  // Opens the address in the desktop's browser (logged either way); false when it could not.
  bool OpenInBrowser(const std::string& url) const;

 private:
  Maker _maker;
  BrowserOpener _opener;
};

// Every space of the address replaced by "%20".
[[nodiscard]] std::string EscapeSpaces(std::string_view url);

}  // namespace engine
