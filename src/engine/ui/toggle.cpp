#include "platform/ui/toggle.h"

#include "platform/ui/graphic.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on) {
  if (_isOn == on) return;
  _isOn = on;
  ShowState();
  OnValueChanged.Raise(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  _isOn = on;
  ShowState();
}

void Toggle::OnPointerClick(const PointerEvent& /*event*/) {
  if (IsInteractable()) SetIsOn(!_isOn);
}

// At once: the tick answers the finger in the same frame.
void Toggle::ShowState() {
  if (CheckGraphic != nullptr) CheckGraphic->CrossFadeAlpha(_isOn ? 1.0f : 0.0f, 0, true);
}

}  // namespace engine::ui
