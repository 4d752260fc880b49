/*
 * Raises OnClick on a click and swaps the image's sprite while the button is held. Pointer events
 * update a list of holds, one per finger, and ShowHolds derives the look from the whole list, so
 * the pressed sprite stays until no finger is left on the button.
 */
#include "platform/ui/button.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/ui/image.h"

namespace engine::ui {

void Button::OnPointerDown(const PointerEvent& event) {
  if (!IsInteractable() || PressedSprite.empty()) return;
  std::erase_if(_holds, [&event](const Hold& h) { return h.FingerId == event.FingerId; });
  _holds.push_back({event.FingerId, true});
  ShowHolds();
}

void Button::OnDrag(const PointerEvent& event) {
  const auto hold =
      std::find_if(_holds.begin(), _holds.end(), [&event](const Hold& h) { return h.FingerId == event.FingerId; });
  if (hold == _holds.end()) return;
  const auto* image = GetComponent<Image>();
  // A finger that slides off keeps its hold with On false, so sliding back shows the press again.
  hold->On = image != nullptr && image->ScreenRect().Contains(event.Position);
  ShowHolds();
}

void Button::OnPointerUp(const PointerEvent& event) {
  std::erase_if(_holds, [&event](const Hold& h) { return h.FingerId == event.FingerId; });
  ShowHolds();
}

void Button::OnPointerClick(const PointerEvent& /*event*/) {
  if (IsInteractable()) OnClick.Raise();
}

void Button::OnDisable() {
  _holds.clear();
  ShowHolds();
}

void Button::ShowHolds() {
  auto* image = GetComponent<Image>();
  const bool pressed =
      image != nullptr && std::any_of(_holds.begin(), _holds.end(), [](const Hold& h) { return h.On; });
  // Without this check a second finger would save PressedSprite as the normal sprite.
  if (pressed == _showsPressed) return;
  _showsPressed = pressed;
  if (pressed) {
    _normalSprite = image->Sprite;
    image->Sprite = PressedSprite;
  } else if (image != nullptr) {
    image->Sprite = _normalSprite;
  }
}

}  // namespace engine::ui
