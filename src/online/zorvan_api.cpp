/*
 * Turns the game's calls into requests to the web service, sent through the WebRequestHelper on
 * the same object. Login comes first: its reply holds the session identifier that the other calls
 * send along, and AddScore and GetLeaderBoard refuse while there is none. Answers arrive later
 * through callbacks; those for a finished login and for the leaderboard wait in members until
 * then.
 */
#include "online/zorvan_api.h"

#include "online/login_information.h"
#include "online/online_settings.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/world.h"

namespace padvinder::ZorvanAPI {

void ZorvanApi::Awake() {
  _webHelper = GetComponent<WebRequestHelper>();
  // Added when the object has none, so the other methods use _webHelper without a check; they rely
  // on Awake having run.
  if (!_webHelper) _webHelper = &GetGameObject().AddComponent<WebRequestHelper>();
  _webHeader = {{"apikey", Settings().ApiKey}};
}

const OnlineSettings& ZorvanApi::Settings() const { return InstalledOnlineSettings(GetWorld()); }

std::string ZorvanApi::Address(const char* path) const { return Settings().ServiceAddress + path; }

void ZorvanApi::Login(const std::string& name, const std::string& password, Failure postFailed,
                      std::function<void()> postCompleted) {
  // One slot, as for the leaderboard: a second login sent before the first is answered replaces
  // its callback.
  _postCompleted = std::move(postCompleted);
  _webHelper->PostRequest(
      Address("/zorvan_com/login"), _webHeader, {{"name", name}, {"pass", password}},
      [this](const std::string& body) {
        // Stored before the callback runs, because the callback may post a score at once, and that
        // needs the identifier.
        _sessionId = LoginInformation::Read(body).session_id;
        if (_postCompleted) _postCompleted();
      },
      std::move(postFailed));
}

void ZorvanApi::AddScore(int score, Failure postFailed, Reply postCompleted, int level) {
  if (!CheckLoggedIn(postFailed)) return;
  const OnlineSettings& settings = Settings();
  // Score, level and game identifier go out readable and again inside auth_token. Both must be
  // made from the same values, or the signature does not match the form.
  _webHelper->PostRequest(Address("/ws/game/addscore"), _webHeader,
                          {{"game_id", settings.GameID},
                           {"score", std::to_string(score)},
                           {"level", std::to_string(level)},
                           {"auth_token", AuthToken(score, level, settings.GameID, settings.Salt)},
                           {"session_id", _sessionId}},
                          std::move(postCompleted), std::move(postFailed));
}

void ZorvanApi::GetLeaderBoard(Rows PostComplete, Failure postFailed, int numberOfPeople, int level) {
  if (!CheckLoggedIn(postFailed)) return;
  _leaderBoardCallBack = std::move(PostComplete);
  const auto encode = WebRequestHelper::PercentEncode;
  // Only the two texts are encoded; the decimal numbers hold no character that needs it.
  const std::string url = Address("/ws/game/leaderboard") + "?game_id=" + encode(Settings().GameID) +
                          "&level=" + std::to_string(level) + "&count=" + std::to_string(numberOfPeople) +
                          "&order=DESC&session_id=" + encode(_sessionId);
  _webHelper->GetRequest(
      url, &_webHeader,
      [this](const std::string& body) {
        if (_leaderBoardCallBack) _leaderBoardCallBack(Leaderboard::Read(body).Rows());
      },
      std::move(postFailed));
}

void ZorvanApi::CheckUserLogedIn() {
  _webHelper->GetRequest(
      Address("/ws/user") + "?session_id=" + WebRequestHelper::PercentEncode(_sessionId), nullptr,
      [](const std::string& body) { engine::Log::Info("succes user id:" + body); },
      [](const std::string& error) { engine::Log::Info("Failed user id:" + error); });
}

bool ZorvanApi::CheckLoggedIn(const Failure& postFailed) {
  if (!_sessionId.empty()) return true;
  if (postFailed) postFailed("user is not logged in");
  return false;
}

std::string ZorvanApi::AuthToken(int score, int level, const std::string& gameId, const std::string& salt) {
  // Joined without separators, so the order matters: score 120 at level 1 gives "1201", followed
  // by the game identifier and the salt.
  return WebRequestHelper::Md5Sum(std::to_string(score) + std::to_string(level) + gameId + salt);
}

}  // namespace padvinder::ZorvanAPI
