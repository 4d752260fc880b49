#pragma once
// The client of the Zorvan web service: login, the signed score post, the leaderboard and the
// user check. It keeps the session identifier that a login returns, for the whole run and
// every client alike. Sends through the WebRequestHelper on its own object.

#include <functional>
#include <string>

#include "online/leaderboard.h"
#include "online/web_request_helper.h"
#include "platform/component.h"

namespace padvinder {

class OnlineSettings;

namespace ZorvanAPI {

class ZorvanApi final : public engine::Component {
 public:
  using Failure = std::function<void(const std::string&)>;
  using Reply = std::function<void(const std::string&)>;
  using Rows = std::function<void(const LeaderboardRows&)>;

  // postCompleted runs after the session identifier is stored.
  void Login(const std::string& name, const std::string& password, Failure postFailed,
             std::function<void()> postCompleted);
  // Sent only when logged in; postCompleted receives the reply body.
  void AddScore(int score, Failure postFailed, Reply postCompleted, int level);
  // Sent only when logged in; PostComplete receives the rows in the leaderboard's order. One
  // slot: a new request replaces the callback of the one under way.
  void GetLeaderBoard(Rows PostComplete, Failure postFailed, int numberOfPeople, int level);
  // Only logs the service's answer.
  void CheckUserLogedIn();
  // False, after telling postFailed "user is not logged in", until a login succeeded.
  bool CheckLoggedIn(const Failure& postFailed);

  // The signature of a score post: MD5 of score, level, game identifier and salt, joined.
  [[nodiscard]] static std::string AuthToken(int score, int level, const std::string& gameId, const std::string& salt);
  // Each run starts logged out; a test case is a new run.
  static void ForgetSession() { _sessionId.clear(); }

 protected:
  void Awake() override;

 private:
  [[nodiscard]] const OnlineSettings& Settings() const;
  [[nodiscard]] std::string Address(const char* path) const;

  static inline std::string _sessionId;
  WebRequestHelper::Headers _webHeader;
  WebRequestHelper* _webHelper = nullptr;
  Rows _leaderBoardCallBack;
  std::function<void()> _postCompleted;
};

}  // namespace ZorvanAPI
}  // namespace padvinder
