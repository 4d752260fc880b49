#include "platform/ui/toggle.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on) {
  if (_isOn == on) return;
  _isOn = on;
  OnValueChanged.Raise(on);
}

void Toggle::OnPointerClick(const PointerEvent& /*event*/) {
  if (IsInteractable()) SetIsOn(!_isOn);
}

}  // namespace engine::ui
