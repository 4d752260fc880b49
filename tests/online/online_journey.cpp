/*
 * Plays the game against a running service through taps and typed text, and reads back what the
 * scoreboard and the log show. Start comes first: it writes the settings that name the service,
 * opens the device with them and puts Play on top, and the other steps work through these two.
 * Waits on the service go through StepUntil, which keeps frames running until a condition holds.
 * LogIn strings the steps together up to a logged-in controller, after which ScoreboardRow can
 * find the player's row.
 */
#include "online_journey.h"

#include <chrono>
#include <sstream>
#include <thread>

#include "app/finger.h"
#include "app/main_menu_walk.h"
#include "online/scoreboard.h"
#include "online/zorvan_api.h"
#include "online/zorvan_example.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/world.h"

namespace padvinder::testing_online {
namespace {

constexpr const char* NameField = "MenuCanvas/LoginMenu/Form/Name";
constexpr const char* PasswordField = "MenuCanvas/LoginMenu/Form/Password";
constexpr const char* RememberToggle = "MenuCanvas/LoginMenu/Form/Remember";

// A missing child or label reads as empty text. The empty string is static because the result is a
// reference and must outlive the call.
const std::string& TextOf(const engine::GameObject& row, const char* child) {
  static const std::string none;
  const engine::Transform* text = row.GetTransform().Find(child);
  const auto* label = text != nullptr ? text->Owner().GetComponent<engine::ui::Text>() : nullptr;
  return label != nullptr ? label->GetText() : none;
}

}  // namespace

// The session is held outside the device, so it is dropped before and after each test; otherwise
// one test's login would carry over into the next.
OnlineJourney::OnlineJourney() { ZorvanAPI::ZorvanApi::ForgetSession(); }

OnlineJourney::~OnlineJourney() {
  // Play was built on *Device and so goes before it.
  Play.reset();
  Device.reset();
  ZorvanAPI::ZorvanApi::ForgetSession();
}

void OnlineJourney::Start(bool window) {
  ASSERT_TRUE(Service.Running());
  // Has to be on disk before PlayDevice::Open, which gets its path in the options.
  Settings.Write("online.json", "{\"ServiceAddress\": \"" + Service.Address() + "\", \"CaFile\": \"" +
                                    Service.CaFile().string() + "\"}");
  AppOptions options;
  options.Headless = !window;
  options.Width = 854;
  options.Height = 480;
  options.ContentDir = testing_support::ProjectContent();
  options.DataDir = Data.Path();
  options.Settings = Settings.Path() / "online.json";
  Device = PlayDevice::Open(options);
  ASSERT_TRUE(Device);
  Play = std::make_unique<Autoplay>(*Device);
}

// The limit is in real seconds, not frames, because the service answers in its own time. A
// condition that already holds returns true without running a frame; false means the time ran out
// or the device stopped.
bool OnlineJourney::StepUntil(const std::function<bool()>& done, int seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end || !Device->Frame()) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

void OnlineJourney::TapObject(const char* path) {
  engine::GameObject* element = Device->World().Find(path);
  ASSERT_NE(element, nullptr) << path;
  Finger& finger = Device->Finger();
  finger.Tap(engine::ui::RectTransform::ScreenRectOf(*element).Center());
  // Waits for the gesture to end, so that the next one does not start on top of it.
  ASSERT_TRUE(StepUntil([&] { return finger.Done(); }));
}

void OnlineJourney::TypeInto(const char* path, const char* text) {
  // The tap puts the focus in the field. A fatal failure leaves only the function it occurs in,
  // hence the wrapper: without it the typing would go on after a missed tap.
  ASSERT_NO_FATAL_FAILURE(TapObject(path));
  Finger& finger = Device->Finger();
  finger.Type(text);
  ASSERT_TRUE(StepUntil([&] { return finger.Done(); }));
}

void OnlineJourney::LogIn(bool remember) {
  ASSERT_TRUE(StepUntil([&] { return Device->World().ActiveSceneName() == "MainMenu"; }));
  // The introduction leads to the character page, whose login form waits behind its dialogues.
  ASSERT_TRUE(StepUntil([&] { return MainMenuWalk(*Play).DialogueShown(); }, 60));
  ASSERT_TRUE(MainMenuWalk(*Play).CloseDialogues());
  ASSERT_NO_FATAL_FAILURE(TypeInto(NameField, Name));
  ASSERT_NO_FATAL_FAILURE(TypeInto(PasswordField, Password));
  if (remember) {
    // A tap flips the toggle, so this counts on it being off at the start.
    ASSERT_NO_FATAL_FAILURE(TapObject(RememberToggle));
  }
  ASSERT_TRUE(Play->TapButton("Inloggen"));
  // The controller is tested for first, as the condition may run while there is none.
  ASSERT_TRUE(StepUntil([] { return ZorvanExample::INSTANCE && ZorvanExample::INSTANCE->IsLogged(); }))
      << testing::PrintToString(Log.Texts());
}

// Gives null as long as the controller, its scoreboard, the list or the row is missing, so it can
// be polled from StepUntil. Ask again instead of keeping the pointer, since rows come and go with
// the list.
engine::GameObject* OnlineJourney::ScoreboardRow() const {
  const Scoreboard* board = ZorvanExample::INSTANCE ? ZorvanExample::INSTANCE->ScoreboardMenu.Get() : nullptr;
  if (board == nullptr || board->ScrollContent == nullptr) return nullptr;
  for (int i = 0; i < board->ScrollContent->ChildCount(); ++i) {
    engine::GameObject& row = board->ScrollContent->GetChild(i)->Owner();
    if (TextOf(row, "Name") == Name) return &row;
  }
  return nullptr;
}

std::string OnlineJourney::RowScore(const engine::GameObject& row) { return TextOf(row, "Score"); }

void OnlineJourney::ExpectNoSecretInLog() const {
  std::vector<std::string> secrets = {Password, Salt, ApiKey};
  std::istringstream sessions(Service.Command("sessions"));
  for (std::string id; std::getline(sessions, id);) {
    // An empty line must stay out: an empty string is found in every text and would fail each log
    // line.
    if (!id.empty()) secrets.push_back(id);
  }
  // Three secrets are fixed, so a fourth proves that at least one session ID was really searched
  // for.
  EXPECT_GT(secrets.size(), 3U) << "the service handed out a session";
  for (const std::string& line : Log.Texts()) {
    for (const std::string& secret : secrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }
}

}  // namespace padvinder::testing_online
