#pragma once
// The info screen of the main menu: a strip of full-width pages, 1920 canvas units apart, that
// the next and previous buttons step through with wrap-around. Its back button returns to the
// home page. OpenURL opens an address in the desktop's browser.

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace engine {
class World;
}  // namespace engine

namespace padvinder {

class TargetPosition;

class InfoMenuManager final : public engine::Component {
 public:
  static constexpr float PageWidth = 1920;
  // Where AddInfo puts a page's copy, below the strip's line.
  static constexpr float AddedPageY = -40;

  TargetPosition* Informations = nullptr;
  engine::GameObject* InfosTemplate = nullptr;
  engine::ui::Button* NextButton = nullptr;
  engine::ui::Button* PreviousButton = nullptr;
  engine::ui::Button* BackButton = nullptr;

  void GoNextInfo();
  void GoPreviousInfo();
  // A valid page is shown and the strip slides to it; anything else does nothing.
  void GoToInfo(int index);
  // Hides every page but the current one.
  void DisableEventInfos();
  // A development aid: a copy of the template as a new last page, with placeholder texts.
  void AddInfo();
  static void OpenURL(engine::World& world, const std::string& url);

  [[nodiscard]] int CurrentInfo() const { return _currentInfo; }
  [[nodiscard]] int MaxInfo() const { return _maxInfo; }

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Back();

  int _currentInfo = 0;
  int _maxInfo = 0;
  std::vector<engine::ui::RectTransform*> _eventInfos;
  bool _sliding = false;
};

}  // namespace padvinder
