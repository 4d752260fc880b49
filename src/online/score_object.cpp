/*
 * Builds one leaderboard entry from its JSON object, handing the nested user to UserInfo; whatever
 * cannot be read keeps its default.
 */
#include "online/score_object.h"

namespace padvinder {

ScoreObject ScoreObject::Read(const ReplyJson& object) {
  ScoreObject entry;
  if (!object.is_object()) return entry;
  if (const auto it = object.find("user"); it != object.end()) entry.user = UserInfo::Read(*it);
  ReadMember(object, "score", entry.score);
  ReadMember(object, "timestamp", entry.timestamp);
  return entry;
}

}  // namespace padvinder
