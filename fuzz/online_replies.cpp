// The web service's replies come from the network: any bytes must read as a record (members
// missing or of the wrong type keep their defaults), never abort. Every reply reader gets the
// same bytes: the login reply, the leaderboard and its rows, and the online settings file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "online/leaderboard.h"
#include "online/login_information.h"
#include "online/online_settings.h"
#include "platform/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    return true;
  }();
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const padvinder::LoginInformation login = padvinder::LoginInformation::Read(text);
  (void)login;
  const padvinder::Leaderboard board = padvinder::Leaderboard::Read(text);
  const padvinder::LeaderboardRows rows = board.Rows();
  if (rows.size() > board.leaderboard.size()) __builtin_trap();
  std::string error;
  (void)padvinder::OnlineSettings().MergedWith(text, error);
  return 0;
}
