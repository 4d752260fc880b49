#include "online/reply_json.h"

namespace padvinder {

std::optional<ReplyJson> ParseReply(std::string_view body) {
  // The engine's reader holds the limits (depth, number range); the ordered reading keeps the
  // members in the order the service wrote them.
  if (!engine::ParseJson(body)) return std::nullopt;
  ReplyJson reply = ReplyJson::parse(body, nullptr, false);
  if (reply.is_discarded()) return std::nullopt;
  return reply;
}

}  // namespace padvinder
