/*
 * Runs one platform web view for the game's screens. Awake settles which instance stays, Start
 * creates the hidden view with its callbacks and buttons, and Update polls it, handles the Back
 * key and refreshes the progress texts. SetVisible loads and shows a page, and CloseViwer hides
 * it. Both maintain _asked, which CallOnError reads to decide whether the desktop's browser should
 * take over.
 */
#include "menus/web_view.h"

#include "platform/files.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/world.h"

namespace padvinder {

namespace {

constexpr const char* PageExtension = ".html";

bool IsWebAddress(const std::string& url) { return url.starts_with("http"); }

// The button may be unset in the scene. The view is also passed as the subscription's owner,
// beside the handler it runs.
void Subscribe(engine::ui::Button* button, WebView* view, void (WebView::*handler)()) {
  if (button != nullptr) button->OnClick.Subscribe([view, handler] { (view->*handler)(); }, view);
}

void ShowProgress(engine::ui::Text* text, int percent) {
  if (text != nullptr) text->SetText(std::to_string(percent) + "%");
}

}  // namespace

void WebView::Fields(engine::FieldVisitor& f) {
  f("Url", Url);
  f("BackgroundImage", BackgroundImage);
  f("BackgroundInfo", BackgroundInfo);
  f("GoForward", GoForward);
  f("GoBack", GoBack);
  f("Close", Close);
  f("Progress", Progress);
  f("GoForwardInfo", GoForwardInfo);
  f("GoBackInfo", GoBackInfo);
  f("CloseInfo", CloseInfo);
  f("ProgressInfo", ProgressInfo);
  f("status", status);
  f("UrlToOpen", UrlToOpen);
}

void WebView::Awake() {
  if (INSTANCE && INSTANCE.Get() != this) {
    // Makes Start return before it creates a second platform view for this instance.
    _duplicate = true;
    GetWorld().Destroy(this);
    return;
  }
  INSTANCE = engine::Ref<WebView>(this);
}

void WebView::OnDestroy() {
  // A duplicate being destroyed must not clear the reference to the instance that stays.
  if (INSTANCE.Get() == this) INSTANCE = {};
}

std::optional<std::string> WebView::CopyShippedPage(const std::filesystem::path& contentRoot,
                                                    const std::filesystem::path& dataDir, const std::string& page) {
  if (!page.ends_with(PageExtension)) {
    engine::Log::Warning("[WebView] " + page + " is no shipped page (it does not end in .html)");
    return std::nullopt;
  }
  // "Info/Ouders.html" gives the base "Info/Ouders", from which the loop forms the three file
  // names.
  const std::string base = page.substr(0, page.size() - std::char_traits<char>::length(PageExtension));
  for (const char* extension : CopyOrder) {
    const std::string name = base + extension;
    const std::filesystem::path source = contentRoot / name;
    const std::filesystem::path target = dataDir / name;
    const bool isPage = name == page;
    std::string error;
    const std::optional<std::string> bytes = engine::Files::ReadBounded(source, engine::Files::MaxContentBytes, &error);
    // The chain stops at the first failing step, so nothing is written unless the read succeeded,
    // and error tells of the step that failed.
    if (bytes && engine::Files::EnsureDirectory(target.parent_path(), &error) &&
        engine::Files::WriteAtomic(target, *bytes, &error)) {
      engine::Log::Info("[WebView] Copied " + name);
      // The page comes last in CopyOrder, so its companions have been tried before its address is
      // handed out.
      if (isPage) return "file://" + engine::EscapeSpaces(target.lexically_normal().string());
      continue;
    }
    engine::Log::Warning("[WebView] Shipped page file " + source.string() + " not copied: " + error);
    if (isPage) return std::nullopt;
  }
  // The loop already returns at the page's own entry, whether or not it was copied; this line
  // completes the function.
  return std::nullopt;
}

std::optional<std::string> WebView::Address(const std::string& url) const {
  if (IsWebAddress(url)) return engine::EscapeSpaces(url);
  engine::World& world = GetWorld();
  return CopyShippedPage(world.Resources().ContentRoot(), world.DataDir(), url);
}

void WebView::Start() {
  if (_duplicate) return;
  _viewObject = &GetWorld().CreateObject("WebViewObject", &GetTransform());
  engine::WebViewCallbacks callbacks;
  callbacks.FromPage = [this](const std::string& message) { CallFromJs(message); };
  callbacks.LoadError = [this](const std::string& message) { CallOnError(message); };
  callbacks.Loaded = [this](const std::string& message) { CallOnLoaded(message); };
  _view = GetWorld().Service<engine::WebViews>().Create(std::move(callbacks));
  _view->SetMargins(Margins);
  // Hidden before the first load, so the page at Url loads out of sight.
  _view->SetVisibility(false);
  if (!Url.empty()) Load(Url);
  WireButtons();
}

void WebView::WireButtons() {
  if (GoForward != nullptr) GoForward->OnClick.Subscribe([this] { _view->GoForward(); }, this);
  if (GoForwardInfo != nullptr) GoForwardInfo->OnClick.Subscribe([this] { _view->GoForward(); }, this);
  if (GoBack != nullptr) GoBack->OnClick.Subscribe([this] { _view->GoBack(); }, this);
  if (GoBackInfo != nullptr) GoBackInfo->OnClick.Subscribe([this] { _view->GoBack(); }, this);
  Subscribe(Close, this, &WebView::CloseViwer);
  Subscribe(CloseInfo, this, &WebView::CloseViwer);
}

std::string WebView::Load(const std::string& url) {
  const std::optional<std::string> address = Address(url);
  // With no address nothing is loaded, and the view keeps what it had.
  if (!address) return {};
  _view->LoadURL(*address);
  return *address;
}

void WebView::SetVisible(bool visible) {
  if (_view == nullptr) return;
  // Only this load is remembered as asked for. The one in Start is not, so its failure never opens
  // a browser. A shipped page is copied afresh each time it is shown.
  if (visible) _asked = Load(UrlToOpen);
  _view->SetVisibility(visible);
}

void WebView::CloseViwer() {
  if (_view != nullptr) _view->SetVisibility(false);
  ShowImage(BackgroundImage, false);
  ShowImage(BackgroundInfo, false);
  _asked.clear();
}

void WebView::OnDisable() {
  // There is no view if the component is disabled before Start or is a duplicate.
  if (_view != nullptr) CloseViwer();
}

void WebView::Update() {
  if (_view == nullptr) return;
  _view->Poll();
  if (_view == nullptr) return;
  if (GetWorld().Service<engine::Input>().GetKeyDown(engine::Key::Back)) {
    // With no page to go back to, Back closes the viewer; with history it steps back, but only
    // while the view is visible.
    if (!_view->CanGoBack()) {
      CloseViwer();
    } else if (_view->GetVisibility()) {
      _view->GoBack();
    }
  }
  if (_view->GetVisibility()) {
    ShowProgress(Progress, _view->Progress());
    ShowProgress(ProgressInfo, _view->Progress());
  }
}

void WebView::ShowStatus(const std::string& text) {
  if (status == nullptr) return;
  status->SetText(text);
  // The zero-length fade makes the text opaque at once, so a message arriving during an earlier
  // fade gets its full time.
  status->CrossFadeAlpha(1, 0, true);
  status->CrossFadeAlpha(0, StatusSeconds, true);
}

void WebView::CallFromJs(const std::string& message) {
  engine::Log::Info("CallFromJS[" + message + "]");
  ShowStatus(message);
}

void WebView::CallOnError(const std::string& message) {
  engine::Log::Info("CallOnError[" + message + "]");
  ShowStatus(message);
  // A view that can show pages keeps the failure to itself, with just the status text; the browser
  // is for a view that is unavailable and a page the player asked for.
  if (_view->Available() || _asked.empty()) return;
  // Copied first because CloseViwer clears _asked.
  const std::string asked = _asked;
  CloseViwer();
  engine::Log::Warning("[WebView] The in-game web view cannot show pages (" + message +
                       "): the desktop's browser opens " + asked);
  GetWorld().Service<engine::WebViews>().OpenInBrowser(asked);
}

void WebView::CallOnLoaded(const std::string& message) {
  engine::Log::Info("CallOnLoaded[" + message + "]");
  ShowStatus(message);
  _view->EvaluateJS(engine::UserAgentScript);
}

void WebView::ShowImage(engine::ui::Image* image, bool shown) {
  if (image != nullptr) image->GetGameObject().SetActive(shown);
}

}  // namespace padvinder
