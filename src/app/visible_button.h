#pragma once
// Where a person would tap a button: the autoplayer finds a button by the label it shows, as a
// person reads it, and taps the middle of its screen rectangle.

#include <optional>
#include <string_view>

#include "platform/math.h"

namespace engine {
class World;
}

namespace padvinder {

class VisibleButton {
 public:
  VisibleButton() = delete;

  // The middle of a button labelled `label` (a text on or below it shows exactly that) that a
  // person can see and tap there: active, not faded out, within the screen and on top, so that a
  // tap at that point reaches it; with `ready`, it also answers (is interactable). Nothing when
  // no such button is shown.
  [[nodiscard]] static std::optional<engine::Vector2> Find(engine::World& world, std::string_view label,
                                                           bool ready = true);
};

}  // namespace padvinder
