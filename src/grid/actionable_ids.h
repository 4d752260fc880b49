#pragma once
// Identifier bits and the kinds of actionable objects. ActionableBehavior derives from
// ActionableIds (through Actionable), so these read ActionableBehavior::ID and so on there,
// while the grid, which comes first, names them through ActionableIds.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/fields.h"

namespace padvinder {

struct ActionableIds {
  enum class ActionableType : std::int32_t { Platform = 0, Door = 1, Lever = 2, Tuto = 3, Bridge = 4, LightCaster = 5 };
  enum class LeverType : std::int32_t { SwitchEnabled = 0, SwitchDisabled = 1, SingleUse = 2 };
  enum class CasterType : std::int32_t { Caster = 0, Prism = 1, Receiver = 2 };

  // One bit per value; masks combine them. Signed like the masks in the level files, so
  // ID_Info05 (the sign bit) compares below every other bit.
  enum class ID : std::int32_t {
    ID_0 = 1 << 0,
    ID_1 = 1 << 1,
    ID_2 = 1 << 2,
    ID_3 = 1 << 3,
    ID_4 = 1 << 4,
    ID_5 = 1 << 5,
    ID_6 = 1 << 6,
    ID_7 = 1 << 7,
    ID_8 = 1 << 8,
    ID_9 = 1 << 9,
    ID_EndLevel = 1 << 10,
    ID_10 = 1 << 11,
    ID_11 = 1 << 12,
    ID_12 = 1 << 13,
    ID_13 = 1 << 14,
    ID_14 = 1 << 15,
    ID_15 = 1 << 16,
    ID_16 = 1 << 17,
    ID_17 = 1 << 18,
    ID_18 = 1 << 19,
    ID_19 = 1 << 20,
    ID_20 = 1 << 21,
    ID_21 = 1 << 22,
    ID_22 = 1 << 23,
    ID_23 = 1 << 24,
    ID_24 = 1 << 25,
    ID_Info00 = 1 << 26,
    ID_Info01 = 1 << 27,
    ID_Info02 = 1 << 28,
    ID_Info03 = 1 << 29,
    ID_Info04 = 1 << 30,
    ID_Info05 = INT32_MIN,
  };

  // "ID_3", "ID_0, ID_2" for several bits, "0" for none.
  [[nodiscard]] static std::string IdName(ID id);
  // One name, names separated by commas, or a decimal number; nothing when it does not parse.
  [[nodiscard]] static std::optional<ID> ParseId(std::string_view text);
};

[[nodiscard]] constexpr ActionableIds::ID operator|(ActionableIds::ID a, ActionableIds::ID b) {
  return static_cast<ActionableIds::ID>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
[[nodiscard]] constexpr ActionableIds::ID operator&(ActionableIds::ID a, ActionableIds::ID b) {
  return static_cast<ActionableIds::ID>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
// Whether `mask` carries any bit of `bits`.
[[nodiscard]] constexpr bool HasAny(ActionableIds::ID mask, ActionableIds::ID bits) {
  return (static_cast<std::int32_t>(mask) & static_cast<std::int32_t>(bits)) != 0;
}

}  // namespace padvinder

// Scene files name the kinds ("Door", "SingleUse", "Prism").
namespace engine {
template <>
struct EnumNames<padvinder::ActionableIds::ActionableType> {
  static constexpr const char* Names[] = {"Platform", "Door", "Lever", "Tuto", "Bridge", "LightCaster"};
};
template <>
struct EnumNames<padvinder::ActionableIds::LeverType> {
  static constexpr const char* Names[] = {"SwitchEnabled", "SwitchDisabled", "SingleUse"};
};
template <>
struct EnumNames<padvinder::ActionableIds::CasterType> {
  static constexpr const char* Names[] = {"Caster", "Prism", "Receiver"};
};
}  // namespace engine
