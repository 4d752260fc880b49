#pragma once
// JSON documents (scene files, templates, assets, web replies).

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/json_fwd.h"

namespace engine {

// Objects and lists nested deeper than this are refused: far above any real document, far
// below what would exhaust the stack of the code that walks one.
inline constexpr int MaxJsonDepth = 256;

// A parsed document; nothing when it is malformed, holds a number outside the double range or
// nests deeper than MaxJsonDepth, with the fault and its place in `error` ("line 3, column 7:
// number overflow parsing '1e999'"). Never throws.
[[nodiscard]] std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);
}  // namespace engine
