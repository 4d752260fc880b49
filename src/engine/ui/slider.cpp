/*
 * Keeps a slider's value within its limits and mirrors it in the anchors of the fill and the
 * handle. Presses and drags turn the pointer's x into a share of the slider's width and go through
 * SetValue, which raises its event only when the value changes.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/rect_transform.h"

namespace engine::ui {

void Slider::SetValue(float value) {
  const float before = Value();
  _value = Fit(value);
  UpdateVisuals();
  if (_value != before) OnValueChanged.Raise(_value);
}

void Slider::SetValueWithoutNotify(float value) {
  _value = Fit(value);
  UpdateVisuals();
}

float Slider::NormalizedValue() const { return Mathf::InverseLerp(MinValue, MaxValue, Value()); }

void Slider::OnPointerDown(const PointerEvent& event) { SetFromPointer(event); }

void Slider::OnDrag(const PointerEvent& event) { SetFromPointer(event); }

void Slider::OnPointerUp(const PointerEvent& /*event*/) {
  if (IsInteractable()) OnReleased.Raise(Value());
}

// Sorts the limits first, so that a reversed range clamps as well.
float Slider::Fit(float value) const {
  const float low = std::min(MinValue, MaxValue);
  const float high = std::max(MinValue, MaxValue);
  return Mathf::Clamp(WholeNumbers ? std::round(value) : value, low, high);
}

void Slider::SetFromPointer(const PointerEvent& event) {
  if (!IsInteractable()) return;
  const Rect rect = RectTransform::ScreenRectOf(GetGameObject());
  // From 100 to 300, a pointer at 150 gives 0.25; a rectangle without width gives 0 instead of
  // dividing by zero.
  const float t = rect.Width() > 0 ? Mathf::Clamp01((event.Position.x - rect.Min.x) / rect.Width()) : 0.0f;
  SetValue(Mathf::LerpUnclamped(MinValue, MaxValue, t));
}

void Slider::UpdateVisuals() {
  const float t = NormalizedValue();
  if (FillRect != nullptr) {
    FillRect->AnchorMin.x = 0;
    FillRect->AnchorMax.x = t;
  }
  if (HandleRect != nullptr) HandleRect->AnchorMin.x = HandleRect->AnchorMax.x = t;
}

}  // namespace engine::ui
