// The web client: what each request sends, and how each reply is sorted.

#include "online/zorvan_api.h"

#include <gtest/gtest.h>

#include "fake_http_client.h"
#include "online/online_settings.h"
#include "platform/digest.h"
#include "platform/game_object.h"
#include "support/world_fixture.h"

namespace padvinder {
namespace {

using testing_online::Answer;
using testing_online::FakeHttpClient;
using testing_online::FormOf;
using ZorvanAPI::ZorvanApi;

// Replaces the network with a fake client that shares `_net` with the fixture: tests queue replies
// there and read the recorded requests back. No real time needs to pass, so a fixed number of
// frames is enough for an answer.
class ZorvanApiTest : public testing_support::WorldFixture {
 protected:
  ZorvanApiTest() {
    // The session is not tied to one component, so it is cleared before and after each test.
    // Otherwise the test without a login could find one left by another.
    ZorvanApi::ForgetSession();
    OnlineSettings& settings = World().Service<OnlineSettings>();
    settings.ServiceAddress = "https://zorvan.test";
    settings.GameID = "5f0c3a9e1b7d2";
    settings.Salt = "9d41c7e2a06b58f3d1e4a7c0b9f26e15";
    settings.ApiKey = "3b289d323d49bf36d0f32ed118ae2e80";
    World().Service<engine::HttpTransfers>().SetClient(std::make_unique<FakeHttpClient>(_net));
    Api = &World().CreateObject("ZorvanAPIManager").AddComponent<ZorvanApi>();
  }
  ~ZorvanApiTest() override { ZorvanApi::ForgetSession(); }

  void LogInAs(const std::string& session) {
    // An accepted login spells its member `succes`, unlike the `success` in the replies to other
    // requests below.
    _net.Replies.push_back(Answer(200, R"({"succes":true,"session_id":")" + session + "\"}"));
    Api->Login("kim", "geheim", nullptr, nullptr);
    Step(3);
    // Drops the login request, so that the test's own first request is Sent()[0].
    _net.Sent.clear();
  }

  std::vector<engine::HttpRequest>& Sent() { return _net.Sent; }
  void Reply(engine::HttpReply reply) { _net.Replies.push_back(std::move(reply)); }

  ZorvanApi* Api = nullptr;

 private:
  FakeHttpClient::Shared _net;
};

// Both calls report through the failure callback, and the three frames show that no request
// follows later either.
TEST_F(ZorvanApiTest, WithoutLoginNothingIsSentAndTheFailureSaysWhy) {
  std::vector<std::string> failures;
  const auto failed = [&](const std::string& text) { failures.push_back(text); };
  Api->AddScore(2100, failed, nullptr, 1);
  Api->GetLeaderBoard(nullptr, failed, 10, 1);
  Step(3);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(failures, (std::vector<std::string>{"user is not logged in", "user is not logged in"}));
}

TEST_F(ZorvanApiTest, LoginPostsTheFormWithTheApiKeyAndKeepsTheSession) {
  Reply(Answer(200, R"({"succes":true,"session_id":"s3ss10n"})"));
  bool completed = false;
  Api->Login("kim de vries", "ge&heim", nullptr, [&] { completed = true; });
  Step(3);
  ASSERT_EQ(Sent().size(), 1u);
  const engine::HttpRequest& login = Sent()[0];
  EXPECT_EQ(login.Verb, engine::HttpRequest::Method::Post);
  EXPECT_EQ(login.Url, "https://zorvan.test/zorvan_com/login");
  // The space becomes %20 and the ampersand %26. Left as it is, the "&" in the password would end
  // the field and start a new one.
  EXPECT_EQ(login.Body, "name=kim%20de%20vries&pass=ge%26heim");
  EXPECT_EQ(login.ContentType, "application/x-www-form-urlencoded");
  // The whole list is compared, so the API key must be the one header set here, and it does not
  // appear in the body.
  EXPECT_EQ(login.Headers,
            (std::vector<std::pair<std::string, std::string>>{{"apikey", "3b289d323d49bf36d0f32ed118ae2e80"}}));
  EXPECT_TRUE(completed);
  EXPECT_TRUE(Api->CheckLoggedIn(nullptr));
}

TEST_F(ZorvanApiTest, ScorePostSendsTheFieldsInOrderWithTheirSignature) {
  LogInAs("s3ss10n");
  Api->AddScore(2100, nullptr, nullptr, 1);
  Step(2);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].Url, "https://zorvan.test/ws/game/addscore");
  // The signed text is score, level, game ID and salt, joined without separators: "2100" + "1" +
  // the ID + the salt. The salt itself is not sent, and the session is not part of the signature.
  const std::string token = engine::Md5Hex("210015f0c3a9e1b7d29d41c7e2a06b58f3d1e4a7c0b9f26e15");
  EXPECT_EQ(Sent()[0].Body, "game_id=5f0c3a9e1b7d2&score=2100&level=1&auth_token=" + token + "&session_id=s3ss10n");
  // The expected token comes from the same digest code family as the client's, so its form is
  // checked on its own: 32 lowercase hex digits.
  EXPECT_EQ(token.size(), 32u);
  EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
}

// Each byte must give two digits. The digest of "abc" has 01 as its second byte, and that of ""
// has 00 and 04 inside; printed without padding, they would come out shorter than 32 digits.
TEST(Md5SumTest, IsTheDigestInLowercaseHexWithLeadingZeros) {
  EXPECT_EQ(WebRequestHelper::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(WebRequestHelper::Md5Sum("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST_F(ZorvanApiTest, LeaderboardAsksWithTheQueryInOrderAndPercentEncodesTheSession) {
  // A session with a space and a slash shows the encoding: "a b/c" must arrive as a%20b%2Fc.
  LogInAs("a b/c");
  // 10 becomes `count` and 1 becomes `level`; the descending order is added by the client.
  Api->GetLeaderBoard(nullptr, nullptr, 10, 1);
  Step(2);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].Verb, engine::HttpRequest::Method::Get);
  EXPECT_EQ(Sent()[0].Url,
            "https://zorvan.test/ws/game/leaderboard?game_id=5f0c3a9e1b7d2&level=1&count=10&order=DESC&session_id="
            "a%20b%2Fc");
}

TEST_F(ZorvanApiTest, LeaderboardRowsKeepTheReplyOrderAndTheFirstScoreOfARepeatedName) {
  LogInAs("s");
  // The keys z, a, m, b are out of alphabetical order on purpose: a reader that sorted them would
  // put Kim first. Noor's second entry, 3000, is dropped in favour of the 5000 met earlier, and
  // the score that is no number counts as 0, so four entries give three rows.
  Reply(Answer(200, R"({"success":true,"leaderboard":{
      "z":{"user":{"name":"Noor"},"score":5000},
      "a":{"user":{"name":"Kim"},"score":4000},
      "m":{"user":{"name":"Noor"},"score":3000},
      "b":{"user":{"name":"Sam"},"score":"not a number"}},"leaderboard_count":4})"));
  LeaderboardRows rows;
  Api->GetLeaderBoard([&](const LeaderboardRows& got) { rows = got; }, nullptr, 10, 1);
  Step(3);
  EXPECT_EQ(rows, (LeaderboardRows{{"Noor", 5000}, {"Kim", 4000}, {"Sam", 0}}));
}

// Every reply of a finished transfer, GET or POST, and what each callback receives.
TEST_F(ZorvanApiTest, RepliesAreSortedIntoSuccessAndFailure) {
  struct Case {
    engine::HttpReply Reply;
    bool Success;
    std::string Text;
  };
  // A status other than 200 is a failure whatever the body, and a failed transfer hands over its
  // error text. With status 200 the exact text decides: `"success":false` is a failure, while the
  // same member written with a space after the colon is sorted as a success.
  const std::vector<Case> cases = {
      {Answer(200, R"({"success":true})"), true, R"({"success":true})"},
      {Answer(200, R"({"success":false,"error":"no"})"), false, R"({"success":false,"error":"no"})"},
      {Answer(200, R"({"success": false})"), true, R"({"success": false})"},
      {Answer(500, "oops"), false, "oops"},
      {engine::HttpReply::Failure("Could not connect to server"), false, "Could not connect to server"},
  };
  LogInAs("s");
  for (const Case& c : cases) {
    for (const bool post : {true, false}) {
      Reply(c.Reply);
      // "-" means the callback was not called, which an empty string could not tell from a call
      // with an empty text.
      std::string succeeded = "-", failed = "-";
      const auto onSuccess = [&](const std::string& t) { succeeded = t; };
      const auto onFailure = [&](const std::string& t) { failed = t; };
      // The fixture never adds this helper; it is found on the same object as the API component.
      WebRequestHelper& helper = *Api->GetComponent<WebRequestHelper>();
      if (post) {
        helper.PostRequest("https://zorvan.test/x", {}, {}, onSuccess, onFailure);
      } else {
        helper.GetRequest("https://zorvan.test/x", nullptr, onSuccess, onFailure);
      }
      Step(3);
      // The expected callback must get the text unchanged, and the other one must not have run at
      // all.
      EXPECT_EQ(c.Success ? succeeded : failed, c.Text) << c.Text << (post ? " POST" : " GET");
      EXPECT_EQ(c.Success ? failed : succeeded, "-") << c.Text << (post ? " POST" : " GET");
    }
  }
}

TEST_F(ZorvanApiTest, WithoutATransferLayerARequestFailsInsteadOfWaitingForEver) {
  // Takes the fake client away again. The login must then still end through its failure callback,
  // or a caller waiting for either callback would hang.
  World().Service<engine::HttpTransfers>().SetClient(nullptr);
  std::string failed;
  Api->Login(
      "kim", "geheim", [&](const std::string& t) { failed = t; }, nullptr);
  Step(3);
  EXPECT_EQ(failed, "no transfer layer");
}

TEST(OnlineSettingsTest, MembersReplaceTheDefaultsAndFaultsAreNamed) {
  std::string error;
  // Members that are not in the text keep their defaults, such as the 10 s connect time-out. The
  // slash at the end of the address is dropped, since the request paths begin with one.
  const auto merged = OnlineSettings().MergedWith(R"({"ServiceAddress":"https://a:1/","GameID":"g"})", error);
  ASSERT_TRUE(merged);
  EXPECT_EQ(merged->ServiceAddress, "https://a:1");
  EXPECT_EQ(merged->GameID, "g");
  EXPECT_EQ(merged->ConnectTimeoutSeconds, 10);
  // Names are case-sensitive, so "Gameid" is not taken for GameID. A fault yields no settings at
  // all, not a partly merged set.
  EXPECT_FALSE(OnlineSettings().MergedWith(R"({"Gameid":"g"})", error));
  EXPECT_EQ(error, "unknown setting \"Gameid\"");
  EXPECT_FALSE(OnlineSettings().MergedWith(R"({"ConnectTimeoutSeconds":-1})", error));
  EXPECT_FALSE(OnlineSettings().MergedWith("[1]", error));
  // The unquoted value is not valid JSON. A parser's message often quotes the text it stopped at,
  // and here that would be the start of the salt.
  EXPECT_FALSE(OnlineSettings().MergedWith(R"({"Salt": 9d41c7e2})", error));
  EXPECT_EQ(error.find("9d41"), std::string::npos) << "no part of a secret in the message: " << error;
}

}  // namespace
}  // namespace padvinder
