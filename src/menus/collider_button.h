#pragma once
// A home or play-page button whose first press comes through its 2D collider instead of the event
// system (the touch areas the introduction switches off while a dialogue is open). When first
// enabled it switches its button component off and remembers its picture; a press on the
// collider, if the button answers, shows the pressed picture (if the button has one) until the
// finger lifts, and runs the button's click actions. Either way the collider is then switched off
// and the button on, so later presses go through the event system (button.h shows the pressed
// picture then).

#include <string>

#include "platform/component.h"
#include "platform/ui/button.h"

namespace engine::ui {
class Button;
class Collider2D;
struct PointerEvent;
}  // namespace engine::ui

namespace padvinder {

class ColliderButton final : public engine::Component {
 public:
  void OnPress(const engine::ui::PointerEvent& event);
  void OnRelease(const engine::ui::PointerEvent& event);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Puts back the picture the button had, if the pressed one shows.
  void ShowNormal();

  engine::ui::Button* _button = nullptr;
  std::string _buttonSprite;
  bool _found = false;
  bool _showsPressed = false;
};

}  // namespace padvinder
