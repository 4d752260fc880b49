// The in-game web view on its helper program (WebKitGTK): a shipped page, copied as the info
// screen copies it, loads, and its browser identification comes back as "ua=...". It needs a
// display (run it under xvfb-run) and the helper; without them it is skipped.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "app/web_view_setup.h"
#include "backends/webview/helper_web_view.h"
#include "menus/web_view.h"
#include "support/world_fixture.h"

namespace padvinder::menus_test {
namespace {

// A skip in SetUp keeps the test's body from running, so the tests may use _helper without
// checking it again.
class InfoWebViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display: run under xvfb-run";
    _helper = WebViewHelper();
    if (!_helper) GTEST_SKIP() << "no padvinder-webview (WebKitGTK) in this build";
  }
  // Polls until `done` or 30 s have passed.
  bool PollUntil(engine::WebViewPlugin& view, const std::function<bool()>& done) {
    // The condition is tested before each poll, so one that already holds costs no wait. The last
    // test after the loop counts an answer that came with the final poll.
    for (int i = 0; i < 3000 && !done(); ++i) {
      view.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
  }

  std::optional<std::filesystem::path> _helper;
  testing_support::TempDir Data;
};

TEST_F(InfoWebViewTest, AShippedPageLoadsAndSendsItsBrowserIdentificationBack) {
  const std::optional<std::string> page =
      WebView::CopyShippedPage(testing_support::ProjectContent(), Data.Path(), "Info/Ouders.html");
  ASSERT_TRUE(page);
  std::vector<std::string> messages;
  std::vector<std::string> loaded;
  std::vector<std::string> errors;
  engine::WebViewCallbacks callbacks;
  // The callbacks write to local vectors by reference. Those are declared before the view and
  // therefore destroyed after it.
  callbacks.FromPage = [&](const std::string& m) { messages.push_back(m); };
  callbacks.Loaded = [&](const std::string& m) { loaded.push_back(m); };
  callbacks.LoadError = [&](const std::string& m) { errors.push_back(m); };
  // Stands in for the game's window: a fixed rectangle of 1280 by 720 at the origin.
  engine::webview::HelperWebView view(*_helper, callbacks, [] {
    return std::optional<engine::webview::WindowRect>({{0, 0, 1280, 720}});
  });
  ASSERT_TRUE(view.Available());
  view.SetMargins(WebView::Margins);
  view.SetVisibility(true);
  view.LoadURL(*page);
  // Waiting for an error as well ends the wait as soon as a load fails, instead of after the full
  // 30 s.
  ASSERT_TRUE(PollUntil(view, [&] { return !loaded.empty() || !errors.empty(); }))
      << "nothing came back from the helper";
  // The text after the check is evaluated only when it fails, so front() is not called on an empty
  // list.
  ASSERT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(loaded.front(), *page);
  EXPECT_EQ(view.Progress(), 100);
  view.EvaluateJS(engine::UserAgentScript);
  ASSERT_TRUE(PollUntil(view, [&] {
    // The page's own script sends messages too, so the whole list is searched rather than the
    // first entry.
    for (const std::string& m : messages) {
      if (m.starts_with("ua=")) return true;
    }
    return false;
  }));
  EXPECT_NE(std::find(messages.begin(), messages.end(), "pagina=Ouders"), messages.end())
      << "the page's own script reached the game";
  EXPECT_FALSE(view.CanGoBack()) << "the first page of the view";
}

TEST_F(InfoWebViewTest, AHelperThatCannotStartIsAnUnavailableViewWhoseLoadsFail) {
  std::vector<std::string> errors;
  engine::WebViewCallbacks callbacks;
  callbacks.LoadError = [&](const std::string& m) { errors.push_back(m); };
  // The path points into an empty temporary folder, so there is no program to start.
  engine::webview::HelperWebView view(Data.Path() / "no-such-helper", callbacks, {});
  view.LoadURL("file:///nothing.html");
  view.Poll();
  // A failed start may be known at once or only after some polling. Either way exactly one error
  // must have arrived by the end, and the view must then report itself unavailable.
  if (view.Available()) {
    ASSERT_TRUE(PollUntil(view, [&] { return !errors.empty(); }));
  }
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_FALSE(view.Available());
}

}  // namespace
}  // namespace padvinder::menus_test
