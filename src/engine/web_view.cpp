/*
 * Makes web views and passes URLs on to a browser opener. Create uses the maker when one is set
 * and otherwise falls back to a view that shows nothing and reports loads as failed.
 */
#include "platform/web_view.h"

#include "platform/log.h"

namespace engine {

namespace {

// A view that shows nothing: each load is answered by a load error at the next poll.
class AbsentWebView final : public WebViewPlugin {
 public:
  explicit AbsentWebView(WebViewCallbacks callbacks) : _callbacks(std::move(callbacks)) {}

  [[nodiscard]] bool Available() const override { return false; }
  void SetMargins(WebViewMargins /*margins*/) override {}
  void SetVisibility(bool visible) override { _visible = visible; }
  [[nodiscard]] bool GetVisibility() const override { return _visible; }
  // Only counted here; the callback runs from Poll, so no caller gets LoadError inside its own
  // LoadURL.
  void LoadURL(const std::string& /*url*/) override { ++_pendingErrors; }
  void GoBack() override {}
  void GoForward() override {}
  [[nodiscard]] bool CanGoBack() const override { return false; }
  [[nodiscard]] int Progress() const override { return 0; }
  void EvaluateJS(const std::string& /*script*/) override {}
  void Poll() override {
    for (; _pendingErrors > 0; --_pendingErrors) {
      if (_callbacks.LoadError) _callbacks.LoadError(WebViews::AbsentError);
    }
  }

 private:
  WebViewCallbacks _callbacks;
  bool _visible = false;
  int _pendingErrors = 0;
};

}  // namespace

std::unique_ptr<WebViewPlugin> WebViews::Create(WebViewCallbacks callbacks) const {
  // This replaces any Elsewhere the caller set. The lambda holds this, so it must not be called
  // once the WebViews object is gone.
  callbacks.Elsewhere = [this](const std::string& url) { OpenInBrowser(url); };
  if (_maker) return _maker(std::move(callbacks));
  return std::make_unique<AbsentWebView>(std::move(callbacks));
}

// Returns true only when the opener reports success; a missing opener and a refusal are both
// logged and give false.
bool WebViews::OpenInBrowser(const std::string& url) const {
  if (!_opener) {
    Log::Info("[Browser] no browser in this run: " + url + " is not opened");
    return false;
  }
  std::string error;
  if (!_opener(url, error)) {
    Log::Warning("[Browser] " + url + " not opened: " + error);
    return false;
  }
  Log::Info("[Browser] opened " + url);
  return true;
}

// Touches spaces alone, so escapes already present survive: "a b%20c" becomes "a%20b%20c".
std::string EscapeSpaces(std::string_view url) {
  std::string escaped;
  escaped.reserve(url.size());
  for (const char c : url) {
    if (c == ' ') {
      escaped += "%20";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

}  // namespace engine
