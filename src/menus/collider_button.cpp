/*
 * Takes a button's first press from its 2D collider and leaves later ones to the button component.
 * OnEnable subscribes each time but takes stock once; OnPress acts, then swaps collider for
 * button; OnRelease and OnDisable both end in ShowNormal.
 */
#include "menus/collider_button.h"

#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/collider_2d.h"
#include "platform/ui/image.h"

namespace padvinder {

void ColliderButton::OnEnable() {
  if (auto* collider = GetComponent<engine::ui::Collider2D>()) {
    collider->OnPress.Subscribe(this, &ColliderButton::OnPress);
    collider->OnRelease.Subscribe(this, &ColliderButton::OnRelease);
  }
  // Once only: on a later enabling this would switch off the button that the first press turned
  // on, and might remember another picture than the original.
  if (_found) return;
  _found = true;
  _button = GetComponent<engine::ui::Button>();
  if (_button != nullptr) _button->SetEnabled(false);
  if (const auto* image = GetComponent<engine::ui::Image>()) _buttonSprite = image->Sprite;
}

void ColliderButton::OnDisable() {
  if (auto* collider = GetComponent<engine::ui::Collider2D>()) {
    collider->OnPress.Unsubscribe(this, &ColliderButton::OnPress);
    collider->OnRelease.Unsubscribe(this, &ColliderButton::OnRelease);
  }
  // No release reaches this object once it has unsubscribed, so a pressed picture still showing is
  // put back here.
  ShowNormal();
}

void ColliderButton::OnPress(const engine::ui::PointerEvent& /*event*/) {
  auto* image = GetComponent<engine::ui::Image>();
  // The button component itself is off until this first press: only its flag and its groups count.
  const bool answers =
      _button != nullptr && _button->Interactable && engine::ui::CanvasGroup::Combined(GetGameObject()).Interactable;
  if (answers && image != nullptr && !_button->PressedSprite.empty()) {
    image->Sprite = _button->PressedSprite;
    _showsPressed = true;
  }
  if (answers) _button->OnClick.Raise();
  if (auto* collider = GetComponent<engine::ui::Collider2D>()) collider->SetEnabled(false);
  if (_button != nullptr) _button->SetEnabled(true);
}

void ColliderButton::OnRelease(const engine::ui::PointerEvent& /*event*/) { ShowNormal(); }

void ColliderButton::ShowNormal() {
  // Without a pressed picture from OnPress the image is left alone.
  if (!_showsPressed) return;
  _showsPressed = false;
  if (auto* image = GetComponent<engine::ui::Image>()) image->Sprite = _buttonSprite;
}

}  // namespace padvinder
