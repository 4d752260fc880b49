#pragma once
// The player record as JSON text, for support and tests: members in file order under their
// names, enumerations by value name ("Rank": "Kadet"), colours as null or {"R", "G", "B"},
// collectibles as a list of {"Name", "ID", "Owned"}, WorldDico as an object keyed by world name,
// ScoreDico as an object. Floats are written as the shortest text that reads back to the same
// float; NaN and the infinities, which JSON has no numbers for, as "NaN", "Infinity" and
// "-Infinity".

#include <optional>
#include <string>
#include <string_view>

#include "progression/player_data_serializable.h"

namespace padvinder {

class PlayerDataJson {
 public:
  [[nodiscard]] static std::string Write(const PlayerDataSerializable& data);

  struct Parsed {
    std::optional<PlayerDataSerializable> Data;
    std::string Error;  // what is wrong with the text; empty when Data is set
  };
  // Every member must be present, and no other.
  [[nodiscard]] static Parsed Read(std::string_view text);
};

}  // namespace padvinder
