#pragma once
// A colour that can be saved: red, green and blue in 0-1, without alpha.

#include <string_view>

#include "platform/math.h"

namespace padvinder {

class SerializableColor {
 public:
  SerializableColor() = default;
  SerializableColor(float r, float g, float b) : R(r), G(g), B(b) {}
  // The colour's alpha is dropped.
  explicit SerializableColor(const engine::Color& color) : R(color.r), G(color.g), B(color.b) {}

  // The colour back, opaque.
  [[nodiscard]] engine::Color GetColor() const { return {R, G, B, 1.0f}; }

  bool operator==(const SerializableColor&) const = default;

  static constexpr std::string_view RecordName = "SerializableColor";
  template <class Self, class Visit>
  static void Members(Self& c, Visit&& visit) {
    visit("R", c.R);
    visit("G", c.G);
    visit("B", c.B);
  }

  float R = 0.0f;
  float G = 0.0f;
  float B = 0.0f;
};

}  // namespace padvinder
