// ZorvanExample: start-up login from remembered credentials, panel logins, the score post, the
// leaderboard rows on the scoreboard, logout; and the process-wide debug mode.

#include "online/zorvan_example.h"

#include <gtest/gtest.h>

#include <map>

#include "fake_http_client.h"
#include "online/login_menus.h"
#include "online/online_settings.h"
#include "online/scoreboard.h"
#include "online/zorvan_api.h"
#include "platform/credential_store.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/transform.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "progression/score_info.h"
#include "support/world_fixture.h"

namespace padvinder {
namespace {

using testing_online::Answer;
using testing_online::FakeHttpClient;

class MemoryStore final : public engine::CredentialStore {
 public:
  // Holds the caller's map by reference, so a test can seed the values before the controller
  // starts and read afterwards what it stored or left alone.
  explicit MemoryStore(std::map<std::string, std::string, std::less<>>& values) : _values(values) {}
  std::optional<std::string> Get(std::string_view key) override {
    // The map's transparent comparator std::less<> lets a string_view be looked up without
    // building a std::string first. Storing and erasing below do build one.
    const auto it = _values.find(key);
    return it != _values.end() ? std::optional<std::string>(it->second) : std::nullopt;
  }
  void Set(std::string_view key, std::string_view value) override { _values[std::string(key)] = value; }
  void Remove(std::string_view key) override { _values.erase(std::string(key)); }

 private:
  std::map<std::string, std::string, std::less<>>& _values;
};

// Turns each menu call into one string, in call order, so a test can compare the whole sequence
// and also notice a call that should not have come.
class RecordingMenus final : public LoginMenus {
 public:
  std::vector<std::string> Calls;
  void SetPlayerName(bool logged, const std::string& name) override {
    // With an empty name the entry keeps its trailing space: "logged out " is what the failed
    // login test compares against.
    Calls.push_back(std::string(logged ? "logged in " : "logged out ") + name);
  }
  void SetAlreadyLogin() override { Calls.emplace_back("already"); }
  void ShowWelcome() override { Calls.emplace_back("welcome"); }
  bool ShowLoginDialogue() override {
    Calls.emplace_back("dialogue");
    return true;
  }
};

constexpr const char* LoginReply = R"({"succes":true,"session_id":"s3ss10n"})";

// Declared here because the second-controller test uses it before its definition further down.
std::string LeaderboardOf(int rows);

class ZorvanExampleTest : public testing_support::WorldFixture {
 protected:
  // The scene files are written before ResetWorld, and the services are set after it, on the world
  // the tests then use. Setting them earlier would configure the world that is being replaced.
  ZorvanExampleTest() {
    // The session is static and would otherwise carry a login from one test into the next.
    ZorvanAPI::ZorvanApi::ForgetSession();
    Content().Write("build.json", R"({"scenes": ["MainMenu", "01_Orion_01"]})");
    Content().Write("Scenes/MainMenu.json", R"({"objects": []})");
    Content().Write("Scenes/01_Orion_01.json", R"({"objects": []})");
    ResetWorld();
    World().Service<OnlineSettings>().ServiceAddress = "https://zorvan.test";
    // The client belongs to the world, but it is built over _net, through which the fixture queues
    // answers and reads requests.
    World().Service<engine::HttpTransfers>().SetClient(std::make_unique<FakeHttpClient>(_net));
    World().Service<engine::Credentials>().SetStore(std::make_unique<MemoryStore>(Remembered));
  }
  ~ZorvanExampleTest() override {
    // The event is static, and the thirteen-row test subscribes a lambda that refers to its own
    // local vector. Left subscribed, it would write to a vector that no longer exists when a later
    // test receives a leaderboard.
    ZorvanExample::OnGetScoreBoard.Clear();
    ZorvanAPI::ZorvanApi::ForgetSession();
  }

  engine::ui::InputField* Field(const char* name) {
    return &World().CreateObject(name).AddComponent<engine::ui::InputField>();
  }

  // The controller with both login panels, in the scene `scene`.
  ZorvanExample& MakeController(const char* scene = "MainMenu") {
    // The scene is asked for and a frame run before the panels are created, so they are built
    // after the change of scene and not ahead of it.
    World().LoadScene(scene);
    Step();
    engine::GameObject& object = World().CreateObject("ZorvanAPIManager");
    // Woken once linked, as a scene wakes its objects.
    object.SetActive(false);
    // Each call of MakeController replaces Menus. A test that makes two controllers finds the
    // newer menu here and reaches the older one through what it saved itself.
    Menus = &World().CreateObject("CharacterMenu").AddComponent<RecordingMenus>();
    ZorvanExample& controller = object.AddComponent<ZorvanExample>();
    controller.UserName = Field("UserName");
    controller.PassWord = Field("PassWord");
    controller.UserNameScoreboard = Field("UserNameScoreboard");
    controller.PassWordScoreboard = Field("PassWordScoreboard");
    controller.RememberUser = &World().CreateObject("RememberUser").AddComponent<engine::ui::Toggle>();
    // Both toggles start off, so a toggle found on after start-up was switched on by the
    // controller.
    controller.RememberUser->SetIsOn(false);
    controller.RememberUserScoreboard = &World().CreateObject("RememberScore").AddComponent<engine::ui::Toggle>();
    controller.RememberUserScoreboard->SetIsOn(false);
    controller.FeedbackFieldLogin = &World().CreateObject("Feedback").AddComponent<engine::ui::Text>();
    controller.CharacterMenu = Menus;
    object.SetActive(true);
    // When an earlier controller is already the instance, the one returned here removes itself
    // within a frame, so its reference must not be kept across a Step.
    return controller;
  }

  std::vector<std::string> SentPaths() const {
    std::vector<std::string> paths;
    for (const engine::HttpRequest& request : _net.Sent) {
      paths.push_back(request.Url.substr(std::string("https://zorvan.test").size(),
                                         request.Url.find('?') - std::string("https://zorvan.test").size()));
    }
    return paths;
  }
  // at() throws when fewer requests were sent than the test expects, which GoogleTest reports as a
  // failure.
  const engine::HttpRequest& Sent(std::size_t i) const { return _net.Sent.at(i); }
  void Reply(engine::HttpReply reply) { _net.Replies.push_back(std::move(reply)); }
  // Drops the recorded requests only; answers that are still queued stay queued.
  void ClearSent() { _net.Sent.clear(); }

  // What the credential store holds. Fill it before the controller runs its first frames, because
  // start-up reads it.
  std::map<std::string, std::string, std::less<>> Remembered;
  RecordingMenus* Menus = nullptr;

 private:
  FakeHttpClient::Shared _net;
};

// No frame is stepped here: the instance and the web client must be in place as soon as the
// component is added to an active object.
TEST_F(ZorvanExampleTest, TheFirstControllerMadeIsTheInstanceWithItsWebClient) {
  ZorvanExample& first = World().CreateObject("ZorvanAPIManager").AddComponent<ZorvanExample>();
  EXPECT_EQ(ZorvanExample::INSTANCE.Get(), &first);
  EXPECT_NE(first.GetComponent<ZorvanAPI::ZorvanApi>(), nullptr) << "the web client sits on the same object";
}

// The main menu on a later visit brings its own controller: the run's one takes its panels and
// goes on logged in, with its session; the newcomer and its object go.
TEST_F(ZorvanExampleTest, ASecondControllerHandsItsPanelsToTheFirstAndGoes) {
  ZorvanExample& first = MakeController();
  Step(2);
  first.UserName->SetText("kim");
  first.PassWord->SetText("geheim");
  // Only the login gets a prepared answer. The requests that follow it are left to the fake
  // client's own behaviour, as this test needs no more than a logged-in controller.
  Reply(Answer(200, LoginReply));
  first.LogIn(false);
  StepSeconds(1.5);  // the login, the user check, the total, the leaderboard
  ASSERT_TRUE(first.IsLogged());
  // From here on the list holds just what is sent after the second controller appears, which is
  // what the final comparison relies on.
  ClearSent();

  MakeController();
  // Taken after the second MakeController, so this is the new scene's menu and not the one the
  // first controller was built with.
  RecordingMenus* second = Menus;
  Step();
  EXPECT_EQ(ZorvanExample::INSTANCE.Get(), &first);
  EXPECT_EQ(first.CharacterMenu.Get(), second);
  ASSERT_NE(first.UserName.Get(), nullptr) << "the new scene's panel";
  EXPECT_EQ(first.UserName->GetText(), "") << "nothing remembered";
  Step(2);
  EXPECT_EQ(first.PassWord->ContentType, engine::ui::ContentType::Password);
  EXPECT_EQ(World().FindObjectsOfType<ZorvanExample>(true).size(), 1U);
  EXPECT_EQ(World().FindObjectsOfType<ZorvanAPI::ZorvanApi>(true).size(), 1U) << "the newcomer's web client went too";
  EXPECT_TRUE(first.IsLogged());
  // The new menu is told the name although its own name field is empty, so the name comes from the
  // running login and not from the panel.
  EXPECT_EQ(second->Calls, (std::vector<std::string>{"welcome", "logged in kim"}));
  Reply(Answer(200, LeaderboardOf(1)));
  StepSeconds(1.5);
  // An exact comparison: a repeated login, user check or score post would add a path and fail it.
  EXPECT_EQ(SentPaths(), (std::vector<std::string>{"/ws/game/leaderboard"})) << "no second login";
}

TEST_F(ZorvanExampleTest, RememberedCredentialsLogInAtStartWithoutATapAndPostTheTotal) {
  // The store and the login answer are both prepared before the controller exists, since nothing
  // in this test calls LogIn.
  Remembered = {{"UserName", "kim"}, {"PassWord", "geheim"}};
  Reply(Answer(200, LoginReply));
  ZorvanExample& controller = MakeController();
  Step(4);
  EXPECT_EQ(controller.UserName->GetText(), "kim");
  EXPECT_EQ(controller.PassWordScoreboard->GetText(), "geheim");
  EXPECT_EQ(controller.PassWord->ContentType, engine::ui::ContentType::Password);
  EXPECT_TRUE(controller.RememberUser->IsOn());
  EXPECT_TRUE(controller.IsLogged());
  // At least three, because a leaderboard request may follow within the same frames. The ASSERT
  // also protects the indexing below.
  ASSERT_GE(SentPaths().size(), 3u);
  EXPECT_EQ(SentPaths()[0], "/zorvan_com/login");
  EXPECT_EQ(Sent(0).Body, "name=kim&pass=geheim");
  EXPECT_EQ(SentPaths()[1], "/ws/user");
  EXPECT_EQ(SentPaths()[2], "/ws/game/addscore");
  EXPECT_EQ(Menus->Calls, (std::vector<std::string>{"already"})) << "no login dialogue, no welcome";
}

// All sources of credentials are empty: nothing remembered, nothing typed, and no session left
// after the fixture forgot it. The start-up frames run first, so the silence afterwards belongs to
// LogIn itself.
TEST_F(ZorvanExampleTest, APanelLoginWithEmptyFieldsAndNoSessionCopiesSendsNothing) {
  ZorvanExample& controller = MakeController();
  Step(3);
  controller.LogIn(true);
  Step(3);
  EXPECT_TRUE(SentPaths().empty());
  EXPECT_FALSE(controller.IsLogged());
}

TEST_F(ZorvanExampleTest, AFailedLoginSaysProbeerOpnieuw) {
  ZorvanExample& controller = MakeController();
  Step(2);
  controller.UserName->SetText("kim");
  controller.PassWord->SetText("fout");
  // The refusal arrives with status 200, so it has to be recognised from the body.
  Reply(Answer(200, R"({"success":false,"error":"wrong name or password"})"));
  controller.LogIn(false);
  Step(3);
  EXPECT_FALSE(controller.IsLogged());
  EXPECT_EQ(controller.FeedbackFieldLogin->GetText(), "Probeer opnieuw");
  // Looks at the last call alone, since start-up has already made menu calls of its own.
  EXPECT_EQ(Menus->Calls.back(), "logged out ");
}

TEST_F(ZorvanExampleTest, ScoreboardLoginWithTogglesOffLeavesRememberedCredentialsAlone) {
  Remembered = {{"UserName", "kim"}, {"PassWord", "geheim"}};
  ZorvanExample& controller = MakeController();
  // The start-up login goes out during the next frames, so it can still be given this answer after
  // MakeController. Failing it leaves the controller logged out and the panel login below has to
  // do the work.
  Reply(Answer(500, "down"));  // the start-up login
  Step(3);
  // Start-up switched this toggle on when it found remembered credentials, so it is switched off
  // again before the login.
  controller.RememberUser->SetIsOn(false);
  controller.UserNameScoreboard->SetText("noor");
  controller.PassWordScoreboard->SetText("anders");
  Reply(Answer(200, LoginReply));
  controller.LogIn(true);
  Step(3);
  EXPECT_TRUE(controller.IsLogged());
  // The whole map is compared: the login as noor must neither overwrite the remembered pair nor
  // remove it.
  EXPECT_EQ(Remembered, (std::map<std::string, std::string, std::less<>>{{"UserName", "kim"}, {"PassWord", "geheim"}}));
  // The session copies come from the scoreboard panel: an empty panel logs in with them.
  controller.UserNameScoreboard->SetText("");
  controller.PassWordScoreboard->SetText("");
  ClearSent();
  Reply(Answer(200, LoginReply));
  controller.LogIn(true);
  Step(2);
  ASSERT_FALSE(SentPaths().empty());
  EXPECT_EQ(Sent(0).Body, "name=noor&pass=anders");
}

// Plain pointers to components that the world's objects hold; they are valid while those objects
// exist.
struct Board {
  Scoreboard* Screen;
  engine::Transform* Content;
};

// Links scoreboard and controller in both directions: the screen needs the controller to log out,
// the controller needs the screen to show rows. The template row is made inactive and is not
// placed under ScrollContent, so it does not count in the child totals.
Board MakeScoreboard(engine::World& world, ZorvanExample& controller) {
  Scoreboard& screen = world.CreateObject("Scoreboard").AddComponent<Scoreboard>();
  screen.ScrollContent = &world.CreateObject("ScrollContent").GetTransform();
  engine::GameObject& row = world.CreateObject("Row");
  screen.ScoreInfoTemplate = &row.AddComponent<ScoreInfo>();
  row.SetActive(false);
  screen.ZorvanAPI = &controller;
  controller.ScoreboardMenu = &screen;
  return {&screen, screen.ScrollContent};
}

// Builds the leaderboard as an object keyed by row number, not as an array, with scores falling by
// one. For two rows the entries are "0" with P0 and 50000, and "1" with P1 and 49999; zero rows
// give an empty object.
std::string LeaderboardOf(int rows) {
  std::string entries;
  for (int i = 0; i < rows; ++i) {
    if (i > 0) entries += ",";
    entries += "\"" + std::to_string(i) + R"(":{"user":{"name":"P)" + std::to_string(i) + R"("},"score":)" +
               std::to_string(50000 - i) + "}";
  }
  return R"({"success":true,"leaderboard":{)" + entries + "}}";
}

TEST_F(ZorvanExampleTest, ALeaderboardOfThirteenRowsMarksRowTwelveAndLogoutRemovesEveryRow) {
  ZorvanExample& controller = MakeController();
  const Board board = MakeScoreboard(World(), controller);
  std::vector<bool> marks;
  ZorvanExample::OnGetScoreBoard.Subscribe([&](const std::string&, int, bool isPlayer) { marks.push_back(isPlayer); });
  Step(2);
  controller.UserName->SetText("kim");
  controller.PassWord->SetText("geheim");
  // The four answers are used up in the order of the requests: login, user check, score post,
  // leaderboard. Another order would hand the leaderboard to the wrong request.
  Reply(Answer(200, LoginReply));
  Reply(Answer(200, R"({"success":true,"name":"kim"})"));
  Reply(Answer(200, R"({"success":true})"));
  Reply(Answer(200, LeaderboardOf(13)));
  controller.LogIn(false);
  StepSeconds(1.5);
  ASSERT_EQ(marks.size(), 13u);
  // Rows are counted from zero in order of arrival, so the marked one is the thirteenth.
  for (std::size_t i = 0; i < marks.size(); ++i) EXPECT_EQ(marks[i], i == 12) << "row " << i;
  // SeparatorTop, 13 rows, one Separator after the tenth.
  ASSERT_EQ(board.Content->ChildCount(), 15);
  EXPECT_EQ(board.Content->GetChild(0)->Owner().Name(), "SeparatorTop");
  // Child 0 is the top separator and children 1 to 10 are the first ten rows, which puts the line
  // at 11 and the last three rows at 12 to 14.
  EXPECT_EQ(board.Content->GetChild(11)->Owner().Name(), "Separator");
  // Logging out through the screen must also log out the controller; the frame after it lets the
  // removal of the rows take effect.
  board.Screen->Logout();
  Step();
  EXPECT_EQ(board.Content->ChildCount(), 0);
  EXPECT_FALSE(controller.IsLogged());
  ClearSent();
  controller.AddScore(3000);
  controller.GetLeaderBoard(0);
  Step(3);
  EXPECT_TRUE(SentPaths().empty()) << "after logout nothing is sent";
}

TEST_F(ZorvanExampleTest, AShortLeaderboardHasNoSeparatorLine) {
  ZorvanExample& controller = MakeController();
  const Board board = MakeScoreboard(World(), controller);
  Step(2);
  controller.UserName->SetText("kim");
  controller.PassWord->SetText("geheim");
  Reply(Answer(200, LoginReply));
  // Empty objects for the user check and the score post: the leaderboard is still asked for and
  // shown.
  Reply(Answer(200, "{}"));
  Reply(Answer(200, "{}"));
  Reply(Answer(200, LeaderboardOf(9)));
  controller.LogIn(false);
  StepSeconds(1.5);
  // One top separator and nine rows make ten children.
  EXPECT_EQ(board.Content->ChildCount(), 10);
  for (int i = 0; i < board.Content->ChildCount(); ++i)
    EXPECT_NE(board.Content->GetChild(i)->Owner().Name(), "Separator");
}

// The flag belongs to the process, so no world is needed, and the test switches it off again to
// leave it as it was found.
TEST(ZorvanDebugModeTest, IsOffUntilSwitchedOnAndSaysSo) {
  EXPECT_FALSE(ZorvanExample::DebugMode());
  engine::LogCapture log;
  ZorvanExample::SetDebugMode(true);
  EXPECT_TRUE(ZorvanExample::DebugMode());
  EXPECT_EQ(log.Count("DEBUG MODE ON"), 1);
  ZorvanExample::SetDebugMode(false);
  EXPECT_FALSE(ZorvanExample::DebugMode());
  EXPECT_EQ(log.Count("DEBUG MODE ON"), 1) << "switching it off says nothing";
}

}  // namespace
}  // namespace padvinder
