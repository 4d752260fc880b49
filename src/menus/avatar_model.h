#pragma once
// The level avatar's model outside a level: its template's object with some of the root's
// components left out (those that play a level), for the area scenes' walker and the character
// page's figure.

#include <span>
#include <string_view>

#include "platform/json.h"

namespace engine {
class ObjectTemplate;
}

namespace padvinder {

// The template's object without the root components whose type is in `leftOut`.
[[nodiscard]] engine::Json AvatarModel(const engine::ObjectTemplate& levelAvatar,
                                       std::span<const std::string_view> leftOut);

}  // namespace padvinder
