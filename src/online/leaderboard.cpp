/*
 * Turns the leaderboard reply into entries and reduces those to one row per user name.
 */
#include "online/leaderboard.h"

#include <unordered_set>

namespace padvinder {

Leaderboard Leaderboard::Read(std::string_view body) {
  Leaderboard board;
  const std::optional<ReplyJson> reply = ParseReply(body);
  if (!reply || !reply->is_object()) return board;
  ReadMember(*reply, "success", board.success);
  ReadMember(*reply, "leaderboard_count", board.leaderboard_count);
  const auto entries = reply->find("leaderboard");
  if (entries == reply->end() || !entries->is_object()) return board;
  // Keys are stored but not compared, so entries are kept even if their user names repeat.
  for (const auto& [key, entry] : entries->items()) board.leaderboard.emplace_back(key, ScoreObject::Read(entry));
  return board;
}

LeaderboardRows Leaderboard::Rows() const {
  LeaderboardRows rows;
  // These views point into the entries' own names, which stay put during the loop.
  std::unordered_set<std::string_view> seen;
  for (const auto& [key, entry] : leaderboard) {
    // Scores a 50, b 40, a 30 give the rows a 50, b 40.
    if (seen.insert(entry.user.name).second) rows.emplace_back(entry.user.name, entry.score);
  }
  return rows;
}

}  // namespace padvinder
