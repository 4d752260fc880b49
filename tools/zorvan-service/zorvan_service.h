#pragma once
// The service's side of the protocol: login, the signed score post, the leaderboard, the user
// check and the analytics collector. A refusal is status 200 with "success":false, as the
// client expects; a fault of the service is status 500.

#include <string>

#include "http_message.h"
#include "zorvan_store.h"

namespace zorvan {

struct GameIdentity {
  std::string GameID;
  std::string Salt;
  std::string ApiKey;
};

class ZorvanService {
 public:
  ZorvanService(ZorvanStore& store, GameIdentity game, bool failPosts)
      : _store(store), _game(std::move(game)), _failPosts(failPosts) {}

  [[nodiscard]] HttpResponse Handle(const HttpRequest& request);

  static constexpr const char* CollectorPath = "/analytics/collect";

 private:
  HttpResponse Login(const HttpRequest& request);
  HttpResponse AddScore(const HttpRequest& request);
  HttpResponse Leaderboard(const HttpRequest& request);
  HttpResponse User(const HttpRequest& request);
  HttpResponse Collect(const HttpRequest& request);

  ZorvanStore& _store;
  GameIdentity _game;
  // Answers every score post with status 500 (for the client's tests).
  bool _failPosts;
};

}  // namespace zorvan
