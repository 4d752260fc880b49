#pragma once
// The user of a leaderboard entry, as the service describes it. Only `name` is used.

#include <string>

#include "online/reply_json.h"

namespace padvinder {

struct UserInfo {
  std::string age_timestamp;
  std::string name;
  std::string perm;
  std::string picture;
  std::string profile_firstname;
  std::string profile_gender;
  std::string profile_pyp;
  std::string roles;
  std::string tids;
  std::string uid;
  std::string link;

  [[nodiscard]] static UserInfo Read(const ReplyJson& object);
};

}  // namespace padvinder
