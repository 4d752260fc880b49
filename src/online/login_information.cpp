/*
 * Reads the login reply into a plain struct.
 */
#include "online/login_information.h"

#include "online/reply_json.h"

namespace padvinder {

LoginInformation LoginInformation::Read(std::string_view body) {
  LoginInformation login;
  const std::optional<ReplyJson> reply = ParseReply(body);
  if (!reply || !reply->is_object()) return login;
  // The key has a single final "s", unlike the leaderboard's "success"; members are matched by
  // exact text.
  ReadMember(*reply, "succes", login.succes);
  ReadMember(*reply, "session_id", login.session_id);
  return login;
}

}  // namespace padvinder
