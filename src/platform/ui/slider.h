#pragma once
// A horizontal slider from MinValue (left) to MaxValue (right). Pressing or dragging it sets the
// value under the finger; lifting the finger raises OnReleased with the value it was left at.
// The value is kept within the range (and whole with WholeNumbers) however it was set.

#include "platform/event.h"
#include "platform/fields.h"
#include "platform/ui/selectable.h"

namespace engine::ui {

class Slider : public Selectable {
 public:
  float MinValue = 0;
  float MaxValue = 1;
  bool WholeNumbers = false;
  Event<float> OnValueChanged;
  Event<float> OnReleased;

  void Fields(FieldVisitor& f) override {
    Selectable::Fields(f);
    f("MinValue", MinValue);
    f("MaxValue", MaxValue);
    f("WholeNumbers", WholeNumbers);
    f("Value", _value);
  }

  [[nodiscard]] float Value() const { return Fit(_value); }
  // Raises OnValueChanged when the (fitted) value changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value) { _value = Fit(value); }
  // Where the value lies in the range, 0 to 1.
  [[nodiscard]] float NormalizedValue() const;

  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

 private:
  [[nodiscard]] float Fit(float value) const;
  void SetFromPointer(const PointerEvent& event);

  float _value = 0;
};

}  // namespace engine::ui
