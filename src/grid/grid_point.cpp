/*
 * Maps point types to names and back by passing one table to EnumText.
 */
#include "grid/grid_point.h"

#include <array>

#include "grid/enum_text.h"

namespace padvinder {
namespace {

using Type = GridPoint::PointTypeName;

// A type without an entry here would be printed as its number, and its name would not parse.
constexpr std::array<EnumText::Name, 6> TypeNames{{
    {"walkable", static_cast<std::int32_t>(Type::walkable)},
    {"stairs", static_cast<std::int32_t>(Type::stairs)},
    {"trigger", static_cast<std::int32_t>(Type::trigger)},
    {"teleporter", static_cast<std::int32_t>(Type::teleporter)},
    {"jump", static_cast<std::int32_t>(Type::jump)},
    {"boost", static_cast<std::int32_t>(Type::boost)},
}};

}  // namespace

std::string GridPoint::TypeName(PointTypeName type) {
  return EnumText::Format(static_cast<std::int32_t>(type), TypeNames);
}

// Numbers are not checked against the enumeration: "7" gives a value that TypeName prints as "7"
// again.
std::optional<GridPoint::PointTypeName> GridPoint::ParseType(std::string_view text) {
  return EnumText::ParseAs<PointTypeName>(text, TypeNames);
}

}  // namespace padvinder
