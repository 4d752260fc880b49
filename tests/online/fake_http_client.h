#pragma once
// A transfer layer for unit tests: it records every request and answers each with the next
// scripted reply (status 200 and "{}" when none is left) at the following poll.

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "online/web_request_helper.h"
#include "platform/http_client.h"

namespace padvinder::testing_online {

class FakeHttpClient final : public engine::HttpClient {
 public:
  struct Shared {
    std::vector<engine::HttpRequest> Sent;
    std::deque<engine::HttpReply> Replies;
  };

  explicit FakeHttpClient(Shared& shared) : _shared(shared) {}

  void Start(engine::HttpRequest request, engine::HttpDone done) override {
    _shared.Sent.push_back(std::move(request));
    engine::HttpReply reply{.TransferFailed = false, .Error = "", .Status = 200, .Body = "{}"};
    if (!_shared.Replies.empty()) {
      reply = std::move(_shared.Replies.front());
      _shared.Replies.pop_front();
    }
    _pending.emplace_back(std::move(done), std::move(reply));
  }

  void Poll() override {
    for (auto& [done, reply] : std::exchange(_pending, {})) done(std::move(reply));
  }

  [[nodiscard]] int InFlight() const override { return static_cast<int>(_pending.size()); }

 private:
  Shared& _shared;
  std::vector<std::pair<engine::HttpDone, engine::HttpReply>> _pending;
};

inline engine::HttpReply Answer(long status, std::string body) {
  return engine::HttpReply{.TransferFailed = false, .Error = "", .Status = status, .Body = std::move(body)};
}

// The form fields of a POST body, decoded.
inline std::map<std::string, std::string> FormOf(const std::string& body) {
  std::map<std::string, std::string> fields;
  std::size_t start = 0;
  while (start <= body.size()) {
    const std::size_t end = std::min(body.find('&', start), body.size());
    const std::string pair = body.substr(start, end - start);
    const std::size_t eq = pair.find('=');
    fields[pair.substr(0, eq)] = eq == std::string::npos ? "" : pair.substr(eq + 1);
    start = end + 1;
  }
  return fields;
}

}  // namespace padvinder::testing_online
