#pragma once
// The menu's short sound sets (MainMenuManager::PlaySound).

#include <cstdint>

#include "platform/fields.h"

namespace padvinder {

enum class SoundType : std::int32_t { Bleep = 0, Info = 1, Load = 2 };

}  // namespace padvinder

namespace engine {
template <>
struct EnumNames<padvinder::SoundType> {
  static constexpr const char* Names[] = {"Bleep", "Info", "Load"};
};
}  // namespace engine
