/*
 * Turns identifier masks into text and back by handing one name table to EnumText. Since both
 * directions share the table, text made by IdName reads back through ParseId as the same mask.
 */
#include "grid/actionable_ids.h"

#include <array>

#include "grid/enum_text.h"

namespace padvinder {
namespace {

using ID = ActionableIds::ID;

// Each of the 32 bits has an entry; a bit without one would be printed as a decimal number.
// ID_EndLevel takes bit 10, so from ID_10 to ID_24 the bit position is one above the number in the
// name: ID_10 is bit 11, value 2048.
constexpr std::array<EnumText::Name, 32> IdNames{{
    {"ID_0", static_cast<std::int32_t>(ID::ID_0)},
    {"ID_1", static_cast<std::int32_t>(ID::ID_1)},
    {"ID_2", static_cast<std::int32_t>(ID::ID_2)},
    {"ID_3", static_cast<std::int32_t>(ID::ID_3)},
    {"ID_4", static_cast<std::int32_t>(ID::ID_4)},
    {"ID_5", static_cast<std::int32_t>(ID::ID_5)},
    {"ID_6", static_cast<std::int32_t>(ID::ID_6)},
    {"ID_7", static_cast<std::int32_t>(ID::ID_7)},
    {"ID_8", static_cast<std::int32_t>(ID::ID_8)},
    {"ID_9", static_cast<std::int32_t>(ID::ID_9)},
    {"ID_EndLevel", static_cast<std::int32_t>(ID::ID_EndLevel)},
    {"ID_10", static_cast<std::int32_t>(ID::ID_10)},
    {"ID_11", static_cast<std::int32_t>(ID::ID_11)},
    {"ID_12", static_cast<std::int32_t>(ID::ID_12)},
    {"ID_13", static_cast<std::int32_t>(ID::ID_13)},
    {"ID_14", static_cast<std::int32_t>(ID::ID_14)},
    {"ID_15", static_cast<std::int32_t>(ID::ID_15)},
    {"ID_16", static_cast<std::int32_t>(ID::ID_16)},
    {"ID_17", static_cast<std::int32_t>(ID::ID_17)},
    {"ID_18", static_cast<std::int32_t>(ID::ID_18)},
    {"ID_19", static_cast<std::int32_t>(ID::ID_19)},
    {"ID_20", static_cast<std::int32_t>(ID::ID_20)},
    {"ID_21", static_cast<std::int32_t>(ID::ID_21)},
    {"ID_22", static_cast<std::int32_t>(ID::ID_22)},
    {"ID_23", static_cast<std::int32_t>(ID::ID_23)},
    {"ID_24", static_cast<std::int32_t>(ID::ID_24)},
    {"ID_Info00", static_cast<std::int32_t>(ID::ID_Info00)},
    {"ID_Info01", static_cast<std::int32_t>(ID::ID_Info01)},
    {"ID_Info02", static_cast<std::int32_t>(ID::ID_Info02)},
    {"ID_Info03", static_cast<std::int32_t>(ID::ID_Info03)},
    {"ID_Info04", static_cast<std::int32_t>(ID::ID_Info04)},
    {"ID_Info05", static_cast<std::int32_t>(ID::ID_Info05)},
}};

}  // namespace

// Mask 1026 is 2 + 1024 and gives "ID_1, ID_EndLevel".
std::string ActionableIds::IdName(ID id) { return EnumText::FormatFlags(static_cast<std::int32_t>(id), IdNames); }

// A number is taken as the whole mask, so "3" means ID_0 and ID_1 together, not ID_3.
std::optional<ActionableIds::ID> ActionableIds::ParseId(std::string_view text) {
  return EnumText::ParseAs<ID>(text, IdNames);
}

}  // namespace padvinder
