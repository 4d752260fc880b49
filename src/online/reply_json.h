#pragma once
// JSON replies of the web service, with their members in the order of the reply, and the
// reading of one member by name: a member that is missing or of another type keeps the
// record's default.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json.h"

namespace padvinder {

using ReplyJson = nlohmann::ordered_json;

// The parsed reply; nothing when it is not JSON (or nests too deep, as platform/json.h refuses).
[[nodiscard]] std::optional<ReplyJson> ParseReply(std::string_view body);

inline void ReadMember(const ReplyJson& object, std::string_view name, std::string& out) {
  if (const auto it = object.find(name); it != object.end() && it->is_string()) out = it->get<std::string>();
}

inline void ReadMember(const ReplyJson& object, std::string_view name, bool& out) {
  if (const auto it = object.find(name); it != object.end() && it->is_boolean()) out = it->get<bool>();
}

inline void ReadMember(const ReplyJson& object, std::string_view name, int& out) {
  const auto it = object.find(name);
  if (it == object.end() || !it->is_number_integer()) return;
  if (it->is_number_unsigned()) {
    const auto value = it->get<std::uint64_t>();
    if (value <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) out = static_cast<int>(value);
    return;
  }
  const auto value = it->get<std::int64_t>();
  if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
    out = static_cast<int>(value);
}

}  // namespace padvinder
