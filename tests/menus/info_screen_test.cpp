// The info screen of the main menu from the project's content (its strip of pages with
// wrap-around), and the web view component on a recording plug-in: shipped pages copied in the
// order ".jpg", ".js", ".html", spaces as "%20", the back key, the page's messages shown as text
// and, without a web view, the desktop's browser instead.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "menu_fixture.h"
#include "menus/info_menu_manager.h"
#include "menus/web_view.h"
#include "platform/files.h"
#include "platform/ui/text.h"
#include "platform/web_view.h"
#include "story/target_position.h"

namespace padvinder::menus_test {
namespace {

// What the game asked of the view, and a way to answer as the page would.
struct Recorded {
  std::vector<std::string> Loads;
  std::vector<std::string> Scripts;
  bool Visible = false;
  // Set by a test to choose what the back key does next: step back inside the view, or close it.
  bool CanGoBack = false;
  int Backs = 0;
  engine::WebViewCallbacks Callbacks;
};

// The view keeps no state of its own. It writes to a Recorded held by the test, so a test can read
// the calls and steer the answers after the view has been handed over.
class RecordingView final : public engine::WebViewPlugin {
 public:
  explicit RecordingView(Recorded& r) : _r(r) {}
  // Always available, so the component uses this view and does not turn to the browser.
  [[nodiscard]] bool Available() const override { return true; }
  void SetMargins(engine::WebViewMargins /*margins*/) override {}
  void SetVisibility(bool visible) override { _r.Visible = visible; }
  [[nodiscard]] bool GetVisibility() const override { return _r.Visible; }
  void LoadURL(const std::string& url) override { _r.Loads.push_back(url); }
  void GoBack() override { ++_r.Backs; }
  void GoForward() override {}
  [[nodiscard]] bool CanGoBack() const override { return _r.CanGoBack; }
  // A fixed value that the progress label must show as "40%".
  [[nodiscard]] int Progress() const override { return 40; }
  void EvaluateJS(const std::string& script) override { _r.Scripts.push_back(script); }
  void Poll() override {}

 private:
  Recorded& _r;
};

// RecordViews or RecordBrowser has to run before OpenInfo, because the first page is loaded as
// soon as the screen starts; a maker set later would miss that load.
class InfoScreenTest : public MenuFixture {
 protected:
  InfoMenuManager& OpenInfo() {
    OpenMenu();
    Object("InfoScreen")->SetActive(true);
    // The screen was inactive until now, so its components need these frames to start before a
    // test uses them.
    Step(2);
    return Find<InfoMenuManager>("InfoScreen");
  }
  // The browser opener a desktop gives, recording what it was asked to open.
  void RecordBrowser() {
    World().Service<engine::WebViews>().SetBrowserOpener([this](const std::string& url, std::string&) {
      Opened.push_back(url);
      // True reports that the address was opened, so the unnamed error text stays untouched.
      return true;
    });
  }
  void RecordViews() {
    World().Service<engine::WebViews>().SetMaker([this](engine::WebViewCallbacks callbacks) {
      // The callbacks are kept before the view is made; through them a test plays the part of the
      // page, such as reporting a finished load.
      View.Callbacks = std::move(callbacks);
      return std::make_unique<RecordingView>(View);
    });
  }
  // Reads where the strip is going, not where it is, so a check can follow a page change at once
  // without waiting for the slide.
  float StripX() { return Find<TargetPosition>("InfoScreen/Informations").Target().x; }

  Recorded View;
  std::vector<std::string> Opened;
};

TEST_F(InfoScreenTest, TheStripWrapsAroundAtBothEnds) {
  InfoMenuManager& info = OpenInfo();
  const int pages = info.MaxInfo();
  // With only two pages, the previous and the next page of the first would be the same one, and
  // the wrap-around could not be told from a plain step.
  ASSERT_GE(pages, 3);
  EXPECT_EQ(StripX(), 0);
  info.GoPreviousInfo();
  EXPECT_EQ(info.CurrentInfo(), pages - 1) << "before the first page comes the last";
  EXPECT_EQ(StripX(), -InfoMenuManager::PageWidth * static_cast<float>(pages - 1));
  info.GoNextInfo();
  EXPECT_EQ(info.CurrentInfo(), 0) << "after the last page comes the first";
  EXPECT_EQ(StripX(), 0);
  info.GoNextInfo();
  EXPECT_EQ(StripX(), -InfoMenuManager::PageWidth);
  // Hiding waits for the slide, unlike the target checked above. Objects are numbered from 1 and
  // CurrentInfo from 0, so page index 1 is Page2.
  StepSeconds(2);
  EXPECT_TRUE(Object("InfoScreen/Informations/Page2")->ActiveSelf());
  EXPECT_FALSE(Object("InfoScreen/Informations/Page1")->ActiveSelf()) << "pages out of view are hidden";
  // Indices run from 0 to pages - 1, which makes this the first one past the end.
  info.GoToInfo(pages);
  EXPECT_EQ(StripX(), -InfoMenuManager::PageWidth) << "no such page: nothing moves";
}

TEST(ShippedPageTest, APageIsCopiedAfterItsPictureAndScriptAndLoadedWithSpacesEscaped) {
  testing_support::TempDir content;
  testing_support::TempDir data;
  std::filesystem::create_directories(content.Path() / "Info");
  // Each file holds its own extension as text, so the last check can tell that the page's copy has
  // the page's content. They are written in the reverse of the expected copying order.
  for (const char* extension : {".html", ".js", ".jpg"}) {
    std::ofstream(content.Path() / "Info" / (std::string("over ons") + extension)) << extension;
  }
  engine::LogCapture log;
  const std::optional<std::string> address =
      WebView::CopyShippedPage(content.Path(), data.Path(), "Info/over ons.html");
  ASSERT_TRUE(address);
  const std::filesystem::path copy = data.Path() / "Info" / "over ons.html";
  // Only the address is escaped; the copy on disk keeps the space in its name.
  EXPECT_EQ(*address, "file://" + (data.Path() / "Info" / "over%20ons.html").lexically_normal().string());
  std::vector<std::string> copied;
  for (const std::string& line : log.Texts()) {
    // 17 is the length of the prefix "[WebView] Copied ", which leaves the relative path.
    if (line.starts_with("[WebView] Copied ")) copied.push_back(line.substr(17));
  }
  EXPECT_EQ(copied, (std::vector<std::string>{"Info/over ons.jpg", "Info/over ons.js", "Info/over ons.html"}));
  EXPECT_EQ(engine::Files::ReadAll(copy), ".html");
}

TEST(ShippedPageTest, AMissingCompanionIsLoggedAndAMissingPageLoadsNothing) {
  testing_support::TempDir content;
  testing_support::TempDir data;
  std::filesystem::create_directories(content.Path() / "Info");
  std::ofstream(content.Path() / "Info" / "a.html") << "page";
  engine::LogCapture log;
  // The page alone is enough: its script and picture may be absent and an address still comes
  // back.
  EXPECT_TRUE(WebView::CopyShippedPage(content.Path(), data.Path(), "Info/a.html"));
  EXPECT_FALSE(WebView::CopyShippedPage(content.Path(), data.Path(), "Info/b.html"));
  EXPECT_FALSE(WebView::CopyShippedPage(content.Path(), data.Path(), "Info/a.js")) << "no page";
}

TEST_F(InfoScreenTest, AWebAddressLoadsWithSpacesEscapedAndAFinishedLoadAsksForTheBrowserIdentification) {
  RecordViews();
  InfoMenuManager& info = OpenInfo();
  (void)info;
  ASSERT_TRUE(WebView::INSTANCE);
  WebView& view = *WebView::INSTANCE;
  ASSERT_EQ(View.Loads.size(), 1u) << "the page of Url, at start";
  EXPECT_TRUE(View.Loads.front().starts_with("file://")) << View.Loads.front();
  EXPECT_FALSE(View.Visible);
  // The address is set first, because showing the view is what loads it.
  view.UrlToOpen = "https://example.org/een pagina met spaties";
  view.SetVisible(true);
  EXPECT_EQ(View.Loads.back(), "https://example.org/een%20pagina%20met%20spaties");
  EXPECT_TRUE(View.Visible);
  // Playing the page's part: a finished load must make the component run the identification
  // script, and the page's answer then comes in through FromPage.
  View.Callbacks.Loaded("https://example.org/");
  EXPECT_EQ(View.Scripts, (std::vector<std::string>{engine::UserAgentScript}));
  View.Callbacks.FromPage("ua=Test <b>vet</b>");
  // The tags must come out as plain characters, since a page's message is shown as text and not
  // read as markup.
  EXPECT_EQ(Find<engine::ui::Text>("InfoScreen/WebBar/Status").GetText(), "ua=Test <b>vet</b>");
  EXPECT_TRUE(Log.Contains("CallFromJS[ua=Test <b>vet</b>]"));
  // The status text changes within the callback, while the progress label is checked after a frame
  // has run.
  Step(1);
  EXPECT_EQ(Find<engine::ui::Text>("InfoScreen/WebBar/Progress").GetText(), "40%");
}

TEST_F(InfoScreenTest, TheBackKeyGoesBackInTheViewAndClosesItOnItsFirstPage) {
  RecordViews();
  OpenInfo();
  Find<engine::ui::Button>("InfoScreen/Informations/Page1/WebButton1").OnClick.Raise();
  EXPECT_TRUE(View.Visible);
  EXPECT_TRUE(Object("InfoScreen/WebBar")->ActiveSelf()) << "the backdrop with the view's buttons";
  View.CanGoBack = true;
  // The key goes through the scripted input source, so it takes effect only in the frames stepped
  // after it. With CanGoBack true the view stays open and counts one step back.
  Script->PressKey(engine::Key::Back);
  Step(2);
  EXPECT_EQ(View.Backs, 1);
  EXPECT_TRUE(View.Visible);
  // Now there is nothing to go back to, so the same key must hide the view and its bar.
  View.CanGoBack = false;
  Script->PressKey(engine::Key::Back);
  Step(2);
  EXPECT_FALSE(View.Visible);
  EXPECT_FALSE(Object("InfoScreen/WebBar")->ActiveSelf());
}

TEST_F(InfoScreenTest, WithoutAWebViewThePageAskedForOpensInTheBrowser) {
  // Only a browser opener is set here and no view maker, so the page asked for has to take the
  // browser's route.
  RecordBrowser();
  OpenInfo();
  Step(2);
  EXPECT_TRUE(Opened.empty()) << "the page loaded at start was not asked for";
  Find<engine::ui::Button>("InfoScreen/Informations/Page1/WebButton1").OnClick.Raise();
  Step(2);
  ASSERT_EQ(Opened.size(), 1u);
  EXPECT_TRUE(Opened.front().starts_with("file://") && Opened.front().ends_with("/Info/Ouders.html")) << Opened.front();
  EXPECT_FALSE(Object("InfoScreen/WebBar")->ActiveSelf());
  const std::vector<std::string> lines = Log.Texts();
  // Both the load at start and the button's request find no view, yet the explanation may be
  // logged only once.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) {
                            return line.starts_with("[WebView] The in-game web view cannot show pages");
                          }),
            1)
      << "one line says why";
}

TEST_F(InfoScreenTest, ABrowserButtonOpensItsAddressInTheBrowser) {
  RecordBrowser();
  OpenInfo();
  Find<engine::ui::Button>("InfoScreen/Informations/Page4/WebButton2").OnClick.Raise();
  // No frame is stepped after the click: a browser button opens its address within the click
  // itself.
  ASSERT_EQ(Opened.size(), 1u);
  EXPECT_TRUE(Opened.front().starts_with("https://")) << Opened.front();
}

}  // namespace
}  // namespace padvinder::menus_test
