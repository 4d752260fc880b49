#pragma once
// A horizontal slider from MinValue (left) to MaxValue (right). Pressing or dragging it sets the
// value under the finger; lifting the finger raises OnReleased with the value it was left at.
// The value is kept within the range (and whole with WholeNumbers) however it was set.
//
// Its look follows the value, as in common UI kits: the FillRect (usually a child stretched over
// the track) reaches from the left edge to the value, and the HandleRect sits at the value; both
// keep their vertical anchors and their own sizes.

#include "platform/event.h"
#include "platform/fields.h"
#include "platform/ui/selectable.h"

namespace engine::ui {

class RectTransform;

class Slider : public Selectable {
 public:
  float MinValue = 0;
  float MaxValue = 1;
  bool WholeNumbers = false;
  RectTransform* FillRect = nullptr;
  RectTransform* HandleRect = nullptr;
  Event<float> OnValueChanged;
  Event<float> OnReleased;

  void Fields(FieldVisitor& f) override {
    Selectable::Fields(f);
    f("MinValue", MinValue);
    f("MaxValue", MaxValue);
    f("WholeNumbers", WholeNumbers);
    f("Value", _value);
    f("FillRect", FillRect);
    f("HandleRect", HandleRect);
  }

  [[nodiscard]] float Value() const { return Fit(_value); }
  // Raises OnValueChanged when the (fitted) value changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // Where the value lies in the range, 0 to 1.
  [[nodiscard]] float NormalizedValue() const;

  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

 protected:
  void OnEnable() override { UpdateVisuals(); }

 private:
  [[nodiscard]] float Fit(float value) const;
  void SetFromPointer(const PointerEvent& event);
  // Places the fill's right edge and the handle at the value.
  void UpdateVisuals();

  float _value = 0;
};

}  // namespace engine::ui
