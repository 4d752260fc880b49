#pragma once
// One entry of a leaderboard reply.

#include <string>

#include "online/reply_json.h"
#include "online/user_info.h"

namespace padvinder {

struct ScoreObject {
  UserInfo user;
  int score = 0;
  std::string timestamp;

  [[nodiscard]] static ScoreObject Read(const ReplyJson& object);
};

}  // namespace padvinder
