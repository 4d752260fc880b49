/*
 * Connects one button to a web address, opened either in the browser or in the shared in-game web
 * view.
 */
#include "menus/zorvan_info.h"

#include "menus/info_menu_manager.h"
#include "menus/web_view.h"
#include "platform/game_object.h"

namespace padvinder {

void ZorvanInfo::Fields(engine::FieldVisitor& f) {
  f("Url", Url);
  f("URLButton", URLButton);
  f("OpenInBrowser", OpenInBrowser);
}

// OpenInBrowser is read only here, so changing it later has no effect, whereas Url is read at each
// click.
void ZorvanInfo::Start() {
  if (URLButton == nullptr) return;
  if (OpenInBrowser) {
    URLButton->OnClick.Subscribe([this] { InfoMenuManager::OpenURL(GetWorld(), Url); }, this);
  } else {
    URLButton->OnClick.Subscribe(this, &ZorvanInfo::LoadURL);
  }
}

void ZorvanInfo::LoadURL() {
  WebView* view = WebView::INSTANCE.Get();
  if (view == nullptr) return;
  view->UrlToOpen = Url;
  view->SetVisible(true);
  if (view->BackgroundInfo != nullptr) view->BackgroundInfo->GetGameObject().SetActive(true);
}

}  // namespace padvinder
