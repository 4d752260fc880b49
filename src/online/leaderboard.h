#pragma once
// The leaderboard reply: its entries in the order of the reply, keyed by any text.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "online/score_object.h"

namespace padvinder {

// Names and scores in the leaderboard's order, each name once.
using LeaderboardRows = std::vector<std::pair<std::string, int>>;

struct Leaderboard {
  bool success = false;
  std::vector<std::pair<std::string, ScoreObject>> leaderboard;
  int leaderboard_count = 0;

  // The reply body read by member name; a body that is no JSON object reads as the defaults.
  [[nodiscard]] static Leaderboard Read(std::string_view body);
  // The entries' user names and scores in order; a name seen before is skipped, so it keeps
  // the score of its first entry.
  [[nodiscard]] LeaderboardRows Rows() const;
};

}  // namespace padvinder
