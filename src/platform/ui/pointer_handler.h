#pragma once
// What a component implements, beside Component, to be told of the pointers the event system
// gives it. The handler of a touch is the first one found from the graphic it hits upwards
// through the parents; it gets the down, every drag, the up and, when the finger is lifted over
// the same handler, the click.

#include "platform/math.h"

namespace engine::ui {

struct PointerEvent {
  int FingerId = 0;
  Vector2 Position;       // screen pixels
  Vector2 PressPosition;  // where the finger came down
  Vector2 Delta;          // since the previous frame
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;

  virtual void OnPointerDown(const PointerEvent& /*event*/) {}
  virtual void OnDrag(const PointerEvent& /*event*/) {}
  virtual void OnPointerUp(const PointerEvent& /*event*/) {}
  virtual void OnPointerClick(const PointerEvent& /*event*/) {}
};

}  // namespace engine::ui
