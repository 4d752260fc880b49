#pragma once
// An on/off switch: a click flips it; every change of state raises OnValueChanged. Its
// CheckGraphic (a tick, usually a child) is shown while it is on and hidden while it is off,
// however the state was set.

#include "platform/event.h"
#include "platform/fields.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace engine::ui {

class Toggle : public Selectable {
 public:
  Graphic* CheckGraphic = nullptr;
  Event<bool> OnValueChanged;

  void Fields(FieldVisitor& f) override {
    Selectable::Fields(f);
    f("IsOn", _isOn);
    f("CheckGraphic", CheckGraphic);
  }

  [[nodiscard]] bool IsOn() const { return _isOn; }
  // Raises OnValueChanged when the state changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(const PointerEvent& event) override;

 protected:
  void OnEnable() override { ShowState(); }

 private:
  void ShowState();

  bool _isOn = true;
};

}  // namespace engine::ui
