#include "platform/ui/button.h"

namespace engine::ui {

void Button::OnPointerClick(const PointerEvent& /*event*/) {
  if (IsInteractable()) OnClick.Raise();
}

}  // namespace engine::ui
