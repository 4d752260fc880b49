#pragma once
// An axis-aligned rectangle of the UI model, by its lower-left and upper-right corners.

#include "platform/math.h"

namespace engine::ui {

struct Rect {
  Vector2 Min;
  Vector2 Max;

  [[nodiscard]] Vector2 Size() const { return Max - Min; }
  [[nodiscard]] float Width() const { return Max.x - Min.x; }
  [[nodiscard]] float Height() const { return Max.y - Min.y; }
  [[nodiscard]] Vector2 Center() const { return (Min + Max) * 0.5f; }
  // Edges included.
  [[nodiscard]] bool Contains(Vector2 p) const { return p.x >= Min.x && p.x <= Max.x && p.y >= Min.y && p.y <= Max.y; }
};

}  // namespace engine::ui
