#pragma once
// The player's rank as texts show it, for the "<rank>" placeholders.

#include <string>

namespace padvinder {

class DataManager;

// The rank's value name with spaces before inner capitals ("Aspirant Luitenant").
[[nodiscard]] std::string RankName(const DataManager& data);

}  // namespace padvinder
