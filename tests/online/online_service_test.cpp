// The real client (libcurl over HTTPS, certificate checked) against the reference service, and
// the failures a person meets: a wrong password, a wrong signature, a failing service, a
// service that never answers, none at all.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "backends/http/curl_http_client.h"
#include "online/online_settings.h"
#include "online/zorvan_api.h"
#include "platform/game_object.h"
#include "reference_service.h"
#include "support/world_fixture.h"

namespace padvinder {
namespace {

using ZorvanAPI::ZorvanApi;

// A socket on 127.0.0.1 that takes connections into its backlog and never answers; closed,
// its port has no server at all.
class SilentListener {
 public:
  SilentListener() {
    _socket = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The port stays 0 from the zeroed struct, so bind() takes a free one of the system's choice,
    // and getsockname() below reads back which.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // accept() is never called. The system still completes the TCP handshake for connections
    // waiting in the backlog, so a client connects and then gets no reply to its TLS greeting.
    listen(_socket, 8);
    socklen_t length = sizeof address;
    getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length);
    _port = ntohs(address.sin_port);
  }
  ~SilentListener() { Close(); }
  void Close() {
    if (_socket >= 0) close(_socket);
    // With -1 here a second Close() does nothing. That matters when a test closes the listener by
    // hand and the destructor closes it again, as the descriptor number may by then belong to
    // something else.
    _socket = -1;
  }
  [[nodiscard]] std::string Address() const { return "https://127.0.0.1:" + std::to_string(_port); }

 private:
  int _socket = -1;
  int _port = 0;
};

class OnlineServiceTest : public testing_support::WorldFixture {
 protected:
  // The session is dropped through a static call, not through one component, so a login could
  // carry over between tests. Forgetting it on both sides keeps each test's start independent of
  // the one before.
  OnlineServiceTest() { ZorvanApi::ForgetSession(); }
  ~OnlineServiceTest() override { ZorvanApi::ForgetSession(); }

  // The client of the game, as the program sets it up, talking to `address`.
  ZorvanApi& Client(const std::string& address, const std::filesystem::path& caFile, double transferSeconds = 10) {
    // The settings and the HTTP client are in place before the component is created. An empty
    // `caFile` names no extra certificate, which the tests without a trusted service use.
    OnlineSettings& settings = World().Service<OnlineSettings>();
    settings.ServiceAddress = address;
    settings.GameID = testing_online::GameID;
    settings.Salt = testing_online::Salt;
    settings.ApiKey = testing_online::ApiKey;
    engine::http::CurlLimits limits;
    limits.CaFile = caFile;
    limits.ConnectSeconds = 2;
    limits.TransferSeconds = transferSeconds;
    World().Service<engine::HttpTransfers>().SetClient(std::make_unique<engine::http::CurlHttpClient>(limits));
    return World().CreateObject("ZorvanAPIManager").AddComponent<ZorvanApi>();
  }

  // Steps frames (with real time passing) until `done` or 15 s.
  void StepUntil(const std::function<bool()>& done) {
    // The answer comes over a real socket, so frames alone are not enough: the 1 ms sleep lets
    // wall-clock time pass between them. The ASSERT leaves only this helper, so after a time-out
    // the caller goes on and must cope with a missing answer.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!done() && std::chrono::steady_clock::now() < end) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(done()) << "no answer within 15 s";
  }

  // Logs in; the failure text, or "" on success.
  std::string LogIn(ZorvanApi& api, const std::string& password) {
    std::string failure;
    bool ended = false;
    api.Login(
        "kim", password,
        [&](const std::string& text) {
          // An empty failure text becomes "(empty)", because "" is the return value that means
          // success.
          failure = text.empty() ? "(empty)" : text;
          ended = true;
        },
        [&] { ended = true; });
    StepUntil([&] { return ended; });
    return failure;
  }

  struct Outcome {
    bool Success = false;
    std::string Text;
  };
  Outcome Post(ZorvanApi& api, int score) {
    // Empty until a callback has run, which tells "no answer yet" from a failure with an empty
    // text.
    std::optional<Outcome> outcome;
    api.AddScore(
        score,
        [&](const std::string& text) {
          outcome = Outcome{false, text};
        },
        [&](const std::string& text) {
          outcome = Outcome{true, text};
        },
        1);
    StepUntil([&] { return outcome.has_value(); });
    // After a time-out there is no outcome, and the default one counts as a failure without text.
    return outcome.value_or(Outcome{});
  }
};

// The lower score of 1500 is accepted as a post too, yet the leaderboard still gives one row for
// kim with 2100. In the leaderboard call 10 is the number of rows asked for and 1 the level.
TEST_F(OnlineServiceTest, LoginPostAndLeaderboardKeepTheBestScore) {
  testing_online::ReferenceService service("kim", "geheim");
  ASSERT_TRUE(service.Running());
  ZorvanApi& api = Client(service.Address(), service.CaFile());
  ASSERT_EQ(LogIn(api, "geheim"), "");
  EXPECT_TRUE(Post(api, 2100).Success);
  EXPECT_TRUE(Post(api, 1500).Success);
  std::optional<LeaderboardRows> rows;
  api.GetLeaderBoard([&](const LeaderboardRows& got) { rows = got; }, nullptr, 10, 1);
  StepUntil([&] { return rows.has_value(); });
  EXPECT_EQ(rows, (LeaderboardRows{{"kim", 2100}}));
}

// The service's reply body arrives as the failure text, and the refused login leaves no session
// behind.
TEST_F(OnlineServiceTest, AWrongPasswordIsRefusedWithTheFailureMember) {
  testing_online::ReferenceService service("kim", "geheim");
  ZorvanApi& api = Client(service.Address(), service.CaFile());
  EXPECT_NE(LogIn(api, "fout").find("\"success\":false"), std::string::npos);
  EXPECT_FALSE(api.CheckLoggedIn(nullptr));
}

TEST_F(OnlineServiceTest, AScorePostWithAWrongSignatureIsRefused) {
  testing_online::ReferenceService service("kim", "geheim");
  ZorvanApi& api = Client(service.Address(), service.CaFile());
  ASSERT_EQ(LogIn(api, "geheim"), "");
  // Changed only after the login, so the session is valid and the signature is the one thing wrong
  // with the post. The service keeps the salt it was started with.
  World().Service<OnlineSettings>().Salt = "00000000000000000000000000000000";
  const Outcome outcome = Post(api, 2100);
  EXPECT_FALSE(outcome.Success);
  EXPECT_NE(outcome.Text.find("wrong signature"), std::string::npos) << outcome.Text;
}

TEST_F(OnlineServiceTest, AStatusOtherThan200IsAFailureWithTheBody) {
  // The flag goes to the serve command. The login must still succeed under it, or the score post
  // would be stopped for want of a session.
  testing_online::ReferenceService service("kim", "geheim", "--fail-posts");
  ZorvanApi& api = Client(service.Address(), service.CaFile());
  ASSERT_EQ(LogIn(api, "geheim"), "");
  const Outcome outcome = Post(api, 2100);
  EXPECT_FALSE(outcome.Success);
  EXPECT_NE(outcome.Text.find("failing on purpose"), std::string::npos) << outcome.Text;
}

TEST_F(OnlineServiceTest, ACertificateNotTrustedIsATransferFailure) {
  testing_online::ReferenceService service("kim", "geheim");
  ZorvanApi& api = Client(service.Address(), "");  // the system's store does not know it
  // Verification fails during the TLS handshake, before the form is sent, so there is no reply
  // body. A body would hold the word "success", hence the search for it below.
  const std::string failure = LogIn(api, "geheim");
  EXPECT_NE(failure, "");
  EXPECT_EQ(failure.find("success"), std::string::npos) << "a transfer error, not a body: " << failure;
}

TEST_F(OnlineServiceTest, AServiceThatNeverAnswersEndsInATimeOut) {
  SilentListener silent;
  // The transfer limit of 1 s is shorter than the 2 s for connecting and far below the 15 s of
  // StepUntil, so the client's own time-out ends the wait.
  ZorvanApi& api = Client(silent.Address(), "", 1);
  const std::string failure = LogIn(api, "geheim");
  EXPECT_NE(failure.find("timed out"), std::string::npos) << failure;
}

TEST_F(OnlineServiceTest, NoServiceIsATransferFailure) {
  SilentListener gone;
  // Opening and then closing the listener yields a port number that was free a moment ago and now
  // has nobody listening, so the connection is refused instead of left waiting.
  gone.Close();
  ZorvanApi& api = Client(gone.Address(), "");
  const std::string failure = LogIn(api, "geheim");
  EXPECT_NE(failure, "");
  EXPECT_EQ(failure.find("success"), std::string::npos) << failure;
}

}  // namespace
}  // namespace padvinder
