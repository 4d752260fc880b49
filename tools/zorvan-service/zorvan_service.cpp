/*
 * Routes each request by path and method to one handler, which checks the caller, works on the
 * store and replies in JSON. Login turns a name and password into a session id; score posts, the
 * leaderboard and the user check then look that id up to learn who is asking. The object itself
 * changes nothing after construction, so state shared between requests lives in the store.
 */
#include "zorvan_service.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "password_hash.h"

namespace zorvan {
namespace {

using Json = nlohmann::ordered_json;

HttpResponse Refuse(const std::string& why) { return {200, Json{{"success", false}, {"error", why}}.dump()}; }

std::string Field(const std::map<std::string, std::string>& fields, const std::string& name) {
  const auto it = fields.find(name);
  return it != fields.end() ? it->second : std::string();
}

// Accepts a whole decimal int, with an optional minus sign. Empty text, "12x", "+5" and 3000000000
// all give nullopt.
std::optional<int> Number(const std::string& text) {
  int value = 0;
  const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

HttpResponse ZorvanService::Handle(const HttpRequest& request) {
  const bool post = request.Method == "POST";
  if (request.Path == "/zorvan_com/login" && post) return Login(request);
  if (request.Path == "/ws/game/addscore" && post) return AddScore(request);
  if (request.Path == "/ws/game/leaderboard" && request.Method == "GET") return Leaderboard(request);
  if (request.Path == "/ws/user" && request.Method == "GET") return User(request);
  if (request.Path == CollectorPath && post) return Collect(request);
  // Also reached when a known path is asked for with another method.
  return {404, R"({"success":false,"error":"no such path"})"};
}

HttpResponse ZorvanService::Login(const HttpRequest& request) {
  if (request.Header("apikey") != _game.ApiKey) return Refuse("wrong api key");
  const auto form = ParseForm(request.Body);
  const std::string name = Field(form, "name");
  const std::optional<std::string> hash = _store.PasswordHash(name);
  // An unknown name and a wrong password get the same message, so the reply does not tell which it
  // was.
  if (!hash || !CheckPassword(Field(form, "pass"), *hash)) return Refuse("wrong name or password");
  return {200, Json{{"succes", true}, {"session_id", _store.NewSession(name)}}.dump()};
}

HttpResponse ZorvanService::AddScore(const HttpRequest& request) {
  // Tested before anything else, so in this mode even a malformed post gets the 500.
  if (_failPosts) return {500, R"({"error":"the service is failing on purpose"})"};
  if (request.Header("apikey") != _game.ApiKey) return Refuse("wrong api key");
  const auto form = ParseForm(request.Body);
  if (Field(form, "game_id") != _game.GameID) return Refuse("unknown game");
  // The score is credited to the session's user; the form has no say in the name.
  const std::optional<std::string> user = _store.SessionUser(Field(form, "session_id"));
  if (!user) return Refuse("not logged in");
  const std::optional<int> score = Number(Field(form, "score"));
  const std::optional<int> level = Number(Field(form, "level"));
  if (!score || !level) return Refuse("score and level must be numbers");
  // Signs the texts as sent, not the parsed numbers: score "1500" and level "3" start the input
  // with "15003", followed by the game id and the salt. The client must join them in this same
  // order, without separators.
  const std::string expected = Md5Hex(Field(form, "score") + Field(form, "level") + _game.GameID + _game.Salt);
  if (Field(form, "auth_token") != expected) return Refuse("wrong signature");
  if (!_store.PostScore(*user, *level, *score)) return {500, R"({"error":"cannot store the score"})"};
  return {200, Json{{"success", true}}.dump()};
}

HttpResponse ZorvanService::Leaderboard(const HttpRequest& request) {
  if (request.Header("apikey") != _game.ApiKey) return Refuse("wrong api key");
  if (Field(request.Query, "game_id") != _game.GameID) return Refuse("unknown game");
  if (!_store.SessionUser(Field(request.Query, "session_id"))) return Refuse("not logged in");
  const int level = Number(Field(request.Query, "level")).value_or(1);
  // A count of 500 becomes 100, 0 becomes 1, and missing or unreadable text gives 10.
  const int count = std::clamp(Number(Field(request.Query, "count")).value_or(10), 1, 100);
  const bool descending = Field(request.Query, "order") != "ASC";
  // An explicit object, so an empty board is written as {} and not null.
  Json entries = Json::object();
  int index = 0;
  for (const ScoreRow& row : _store.Leaderboard(level, count, descending)) {
    // Keys are the ranks "0", "1" and so on. The ordered JSON type keeps them in insertion order,
    // where a sorted one would put "10" before "2".
    entries[std::to_string(index++)] = {
        {"user", {{"name", row.Name}, {"uid", row.Uid}}}, {"score", row.Score}, {"timestamp", row.Timestamp}};
  }
  return {200, Json{{"success", true}, {"leaderboard", entries}, {"leaderboard_count", index}}.dump()};
}

HttpResponse ZorvanService::User(const HttpRequest& request) {
  const std::optional<std::string> user = _store.SessionUser(Field(request.Query, "session_id"));
  if (!user) return Refuse("not logged in");
  return {200, Json{{"success", true}, {"name", *user}}.dump()};
}

HttpResponse ZorvanService::Collect(const HttpRequest& request) {
  // The body is stored as received, without being parsed.
  if (!_store.AddEvents(request.Body)) return {500, R"({"error":"cannot store the events"})"};
  return {200, Json{{"success", true}}.dump()};
}

}  // namespace zorvan
