#pragma once
// A button: a click on it, while it is interactable, raises OnClick. PressedSprite is the picture
// its image shows while it is held (empty: none).

#include <string>

#include "platform/event.h"
#include "platform/fields.h"
#include "platform/ui/selectable.h"

namespace engine::ui {

class Button : public Selectable {
 public:
  Event<> OnClick;
  std::string PressedSprite;

  void Fields(FieldVisitor& f) override {
    Selectable::Fields(f);
    f("PressedSprite", PressedSprite);
  }

  void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace engine::ui
