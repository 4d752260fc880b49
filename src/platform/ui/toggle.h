#pragma once
// An on/off switch: a click flips it; every change of state raises OnValueChanged.

#include "platform/event.h"
#include "platform/fields.h"
#include "platform/ui/selectable.h"

namespace engine::ui {

class Toggle : public Selectable {
 public:
  Event<bool> OnValueChanged;

  void Fields(FieldVisitor& f) override {
    Selectable::Fields(f);
    f("IsOn", _isOn);
  }

  [[nodiscard]] bool IsOn() const { return _isOn; }
  // Raises OnValueChanged when the state changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { _isOn = on; }

  void OnPointerClick(const PointerEvent& event) override;

 private:
  bool _isOn = true;
};

}  // namespace engine::ui
