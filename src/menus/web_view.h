#pragma once
// The game's one in-game web view (INSTANCE; a second one destroys itself at creation). At start
// it makes the view (a platform plug-in, hidden, 130 pixels below the window's top edge) and loads
// Url: an "http" address as it is, with its spaces as "%20", or the name of a page shipped in the
// content ("Info/Ouders.html"), which is first copied to the data directory with its ".jpg" and
// ".js" companions, in that order, and loaded from there. Two button sets (the menu's and the
// info screen's) go forward, back and close, and show the load progress.
//
// The page's script messages, load errors and finished loads are logged and shown in `status` as
// text, never run. A finished load asks the page for its browser identification ("ua=...").
// When the view cannot show pages at all (no web view in the run, no display, its helper gone), a
// page the player asked for opens in the desktop's browser instead.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/web_view.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace padvinder {

class WebView final : public engine::Component {
 public:
  static inline engine::Ref<WebView> INSTANCE;

  static constexpr engine::WebViewMargins Margins{0, 130, 0, 0};
  // The extensions of a shipped page's files, in the order they are copied.
  static constexpr const char* CopyOrder[] = {".jpg", ".js", ".html"};
  // Seconds the status text stays before it fades.
  static constexpr float StatusSeconds = 3;

  std::string Url;
  engine::ui::Image* BackgroundImage = nullptr;
  engine::ui::Image* BackgroundInfo = nullptr;
  engine::ui::Button* GoForward = nullptr;
  engine::ui::Button* GoBack = nullptr;
  engine::ui::Button* Close = nullptr;
  engine::ui::Text* Progress = nullptr;
  engine::ui::Button* GoForwardInfo = nullptr;
  engine::ui::Button* GoBackInfo = nullptr;
  engine::ui::Button* CloseInfo = nullptr;
  engine::ui::Text* ProgressInfo = nullptr;
  engine::ui::Text* status = nullptr;
  // What SetVisible(true) loads.
  std::string UrlToOpen;

  // When visible, first loads UrlToOpen; then shows or hides the view.
  void SetVisible(bool visible);
  // Hides the view and both backdrops.
  void CloseViwer();
  [[nodiscard]] engine::WebViewPlugin* View() const { return _view.get(); }

  // Copies a shipped page (a path inside the content, ending in ".html") and its companions from
  // `contentRoot` to `dataDir`, in CopyOrder; the "file://" address of the copy (spaces as "%20"),
  // or nothing (logged) when the page itself cannot be copied. A missing companion is logged and
  // skipped.
  [[nodiscard]] static std::optional<std::string> CopyShippedPage(const std::filesystem::path& contentRoot,
                                                                  const std::filesystem::path& dataDir,
                                                                  const std::string& page);

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The address a content Url stands for: an "http" one escaped, a shipped page copied first.
  [[nodiscard]] std::optional<std::string> Address(const std::string& url) const;
  // Loads what a content Url stands for; its address, or empty when there is none.
  std::string Load(const std::string& url);
  void ShowStatus(const std::string& text);
  void CallFromJs(const std::string& message);
  void CallOnError(const std::string& message);
  void CallOnLoaded(const std::string& message);
  void WireButtons();
  static void ShowImage(engine::ui::Image* image, bool shown);

  std::unique_ptr<engine::WebViewPlugin> _view;
  engine::GameObject* _viewObject = nullptr;
  // The address of the page the player asked to see (for the browser instead); empty once closed.
  std::string _asked;
  bool _duplicate = false;
};

}  // namespace padvinder
