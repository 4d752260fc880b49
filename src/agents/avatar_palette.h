#pragma once
// The avatar's colours: the twelve hair and the twelve skin colours of the character page's
// wheels, in wheel order. The one table both the wheels and the avatar in the levels read, so a
// saved index means the same colour everywhere.

#include <array>
#include <string_view>

#include "platform/math.h"

namespace padvinder {

struct AvatarPalette {
  static constexpr int Colours = 12;
  static const std::array<engine::Color, Colours> Hair;
  static const std::array<engine::Color, Colours> Skin;

  // The colour at a saved index; the first, with a warning naming `what` ("_HairColor"), for an
  // index that is not on the wheel.
  [[nodiscard]] static engine::Color At(const std::array<engine::Color, Colours>& wheel, int index,
                                        std::string_view what);
};

}  // namespace padvinder
