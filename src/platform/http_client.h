#pragma once
// HTTP transfers: a request is started, its reply is handed back on the main thread from the
// poll of a later frame. No frame ever waits for the network. The bytes are moved by an
// HttpClient that the program installs (a backend); without one every request fails with
// "no transfer layer".

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/world.h"

namespace engine {

struct HttpRequest {
  enum class Method { Get, Post };
  Method Verb = Method::Get;
  std::string Url;
  // Extra request headers, in order.
  std::vector<std::pair<std::string, std::string>> Headers;
  // POST only: sent with its length (never chunked).
  std::string Body;
  std::string ContentType;
};

struct HttpReply {
  // The transfer itself failed (no connection, time-out, certificate, a body over the limit):
  // Error says why, and Status and Body mean nothing.
  bool TransferFailed = false;
  std::string Error;
  long Status = 0;
  std::string Body;

  [[nodiscard]] static HttpReply Failure(std::string error) {
    HttpReply reply;
    reply.TransferFailed = true;
    reply.Error = std::move(error);
    return reply;
  }
};

using HttpDone = std::function<void(HttpReply)>;

// The transfer layer.
class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // Starts a transfer; `done` runs from a later Poll, never from Start itself.
  virtual void Start(HttpRequest request, HttpDone done) = 0;
  // Moves every transfer on without waiting, and runs `done` of those that ended.
  virtual void Poll() = 0;
  [[nodiscard]] virtual int InFlight() const = 0;
};

// A world's transfers, polled once per frame in the Input phase. A service of the world.
class HttpTransfers {
 public:
  explicit HttpTransfers(World& world) : _world(world) {
    _hook = world.AddFrameHook(FramePhase::Input, [this] { Poll(); });
  }
  ~HttpTransfers() { _world.RemoveFrameHook(_hook); }
  HttpTransfers(const HttpTransfers&) = delete;
  HttpTransfers& operator=(const HttpTransfers&) = delete;

  void SetClient(std::unique_ptr<HttpClient> client) { _client = std::move(client); }
  [[nodiscard]] bool HasClient() const { return _client != nullptr; }

  void Start(HttpRequest request, HttpDone done) {
    if (_client) {
      _client->Start(std::move(request), std::move(done));
    } else {
      _refused.push_back(std::move(done));
    }
  }

  void Poll() {
    for (auto refused = std::exchange(_refused, {}); auto& done : refused) {
      if (done) done(HttpReply::Failure("no transfer layer"));
    }
    if (_client) _client->Poll();
  }

  [[nodiscard]] int InFlight() const { return (_client ? _client->InFlight() : 0) + static_cast<int>(_refused.size()); }

 private:
  World& _world;
  int _hook = 0;
  std::unique_ptr<HttpClient> _client;
  std::vector<HttpDone> _refused;
};

}  // namespace engine
