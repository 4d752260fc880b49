/*
 * Steps a strip of pages left and right and keeps hidden the ones out of view. Start collects the
 * strip's children as pages and subscribes the buttons; a step changes _currentInfo and GoToInfo
 * shows that page and sets the strip's target. Update waits for the strip to arrive before
 * DisableEventInfos hides the rest, so the page being left stays visible during the slide.
 */
#include "menus/info_menu_manager.h"

#include "menus/main_menu_manager.h"
#include "platform/log.h"
#include "platform/transform.h"
#include "platform/ui/text.h"
#include "platform/web_view.h"
#include "platform/world.h"
#include "story/target_position.h"

namespace padvinder {

void InfoMenuManager::Fields(engine::FieldVisitor& f) {
  f("Informations", Informations);
  f("InfosTemplate", InfosTemplate);
  f("NextButton", NextButton);
  f("PreviousButton", PreviousButton);
  f("BackButton", BackButton);
  f("_currentInfo", _currentInfo);
}

void InfoMenuManager::Start() {
  if (Informations == nullptr) {
    engine::Log::Error("[Menu] Info screen '" + GetGameObject().Name() + "' has no Informations strip");
    return;
  }
  // Child order is page order. A child without a RectTransform still takes an entry, as null, so
  // that index and strip position keep matching.
  for (const auto& child : Informations->GetGameObject().Children()) {
    _eventInfos.push_back(child->GetComponent<engine::ui::RectTransform>());
  }
  _maxInfo = static_cast<int>(_eventInfos.size());
  Informations->SetTarget(0);
  if (NextButton != nullptr) NextButton->OnClick.Subscribe(this, &InfoMenuManager::GoNextInfo);
  if (PreviousButton != nullptr) PreviousButton->OnClick.Subscribe(this, &InfoMenuManager::GoPreviousInfo);
  if (BackButton != nullptr) BackButton->OnClick.Subscribe(this, &InfoMenuManager::Back);
}

void InfoMenuManager::Update() {
  // _sliding makes the hiding run once per slide. A step taken during a slide only moves the
  // target, so the hiding waits for the last page chosen.
  if (!_sliding || Informations == nullptr || !Informations->Reached()) return;
  _sliding = false;
  DisableEventInfos();
}

void InfoMenuManager::GoNextInfo() {
  ++_currentInfo;
  if (_currentInfo < _maxInfo) {
    GoToInfo(_currentInfo);
  } else {
    _currentInfo = 0;
    GoToInfo(0);
  }
}

void InfoMenuManager::GoPreviousInfo() {
  --_currentInfo;
  // With three pages, a step back from page 0 gives -1 and so page 2.
  if (_currentInfo < 0) _currentInfo = _maxInfo - 1;
  GoToInfo(_currentInfo);
}

// Leaves _currentInfo to the caller, who must set it first: on arrival DisableEventInfos keeps
// that page, not this index.
void InfoMenuManager::GoToInfo(int index) {
  if (index < 0 || index >= _maxInfo || Informations == nullptr) return;
  if (engine::ui::RectTransform* page = _eventInfos[static_cast<std::size_t>(index)]) {
    page->GetGameObject().SetActive(true);
  }
  // The strip moves left to bring a page in: page 2 needs -3840.
  Informations->SetTarget(-PageWidth * static_cast<float>(index));
  _sliding = true;
}

void InfoMenuManager::DisableEventInfos() {
  for (std::size_t i = 0; i < _eventInfos.size(); ++i) {
    if (_eventInfos[i] != nullptr) _eventInfos[i]->GetGameObject().SetActive(static_cast<int>(i) == _currentInfo);
  }
}

void InfoMenuManager::AddInfo() {
  if (InfosTemplate == nullptr || Informations == nullptr) return;
  engine::GameObject* page = GetWorld().Instantiate(*InfosTemplate, &Informations->GetTransform());
  if (page == nullptr) return;
  page->SetActive(true);
  auto* rect = page->GetComponent<engine::ui::RectTransform>();
  if (rect != nullptr) rect->AnchoredPosition = {PageWidth * static_cast<float>(_maxInfo - 1), AddedPageY};
  for (engine::ui::Text* text : page->GetComponentsInChildren<engine::ui::Text>(true)) text->SetText("...");
  // Added even when null, so that the list stays as long as _maxInfo, the bound GoToInfo checks
  // before indexing.
  _eventInfos.push_back(rect);
  ++_maxInfo;
}

void InfoMenuManager::OpenURL(engine::World& world, const std::string& url) {
  world.Service<engine::WebViews>().OpenInBrowser(url);
}

void InfoMenuManager::Back() {
  if (MainMenuManager::INSTANCE) MainMenuManager::INSTANCE->ClosePage();
}

}  // namespace padvinder
