#pragma once
// A button: a click on it, while it is interactable, raises OnClick.

#include "platform/event.h"
#include "platform/ui/selectable.h"

namespace engine::ui {

class Button : public Selectable {
 public:
  Event<> OnClick;

  void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace engine::ui
