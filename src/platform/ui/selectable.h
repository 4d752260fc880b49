#pragma once
// Base of the controls a player operates (buttons, toggles, sliders, input fields). A control
// reacts only while it is interactable: its own flag, active and enabled, and every panel group
// above it interactable. One that does not react still takes the touches its graphics catch.

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/ui/pointer_handler.h"

namespace engine::ui {

class Selectable : public Component, public PointerHandler {
 public:
  bool Interactable = true;

  void Fields(FieldVisitor& f) override { f("Interactable", Interactable); }

  [[nodiscard]] bool IsInteractable() const;
  // The event system selected another object.
  virtual void OnDeselect() {}
};

}  // namespace engine::ui
