// A child's first start against the reference service, by taps and typing alone, from the
// start-up `padvinder` uses (settings file naming the service): the introduction's dialogues, the
// login panel on the character page, the name and password typed, "Inloggen"; then the login's
// dialogue, the total posted and the player's row on the scoreboard. Nothing secret in the log.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "app/app_options.h"
#include "app/visible_button.h"
#include "app/world_start.h"
#include "online/scoreboard.h"
#include "online/zorvan_api.h"
#include "online/zorvan_example.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scripted_input.h"
#include "platform/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "reference_service.h"
#include "support/world_fixture.h"

namespace padvinder {
namespace {

constexpr const char* Name = "kim";
constexpr const char* Password = "geheim";
constexpr const char* NameField = "MenuCanvas/LoginMenu/Form/Name";
constexpr const char* PasswordField = "MenuCanvas/LoginMenu/Form/Password";

class LoginJourneyTest : public ::testing::Test {
 protected:
  LoginJourneyTest() { ZorvanAPI::ZorvanApi::ForgetSession(); }
  ~LoginJourneyTest() override {
    _world.reset();
    ZorvanAPI::ZorvanApi::ForgetSession();
  }

  void Start() {
    ASSERT_TRUE(Service.Running());
    Settings.Write("online.json", "{\"ServiceAddress\": \"" + Service.Address() + "\", \"CaFile\": \"" +
                                      Service.CaFile().string() + "\"}");
    AppOptions options;
    options.Headless = true;
    options.ContentDir = testing_support::ProjectContent();
    options.DataDir = Data.Path();
    options.Settings = Settings.Path() / "online.json";
    _world = StartWorld(options);
    ASSERT_TRUE(_world);
    Script = &_world->Service<engine::Input>().SetSource(std::make_unique<engine::ScriptedInput>());
  }

  // Plays frames, with real time passing for the service's answers, until `done` or 20 s.
  bool StepUntil(const std::function<bool()>& done, int seconds = 20) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      _world->StepFrames(1);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
  }
  void Wait(int frames) { _world->StepFrames(frames); }

  bool TapButton(const char* label, int seconds = 20) {
    std::optional<engine::Vector2> at;
    const auto shown = [&] { return (at = VisibleButton::Find(*_world, label)).has_value() && Script->Done(); };
    if (!StepUntil(shown, seconds)) return false;
    Script->Tap(*at);
    return StepUntil([&] { return Script->Done(); });
  }
  // Taps "Verder" while a dialogue shows it.
  void CloseDialogues() {
    while (TapButton("Verder", 3)) Wait(30);
  }
  void TypeInto(const char* field, const char* text) {
    engine::GameObject* object = _world->Find(field);
    ASSERT_NE(object, nullptr) << field;
    Script->Tap(engine::ui::RectTransform::ScreenRectOf(*object).Center()).Wait(2).Type(text).Wait(2);
    ASSERT_TRUE(StepUntil([&] { return Script->Done(); }));
  }

  testing_online::ReferenceService Service{Name, Password};
  testing_support::TempDir Data;
  testing_support::TempDir Settings;
  engine::LogCapture Log;
  engine::ScriptedInput* Script = nullptr;
  std::unique_ptr<engine::World> _world;
};

TEST_F(LoginJourneyTest, ALoginOnTheCharacterPagePostsTheTotalAndPutsThePlayerOnTheScoreboard) {
  Start();
  ASSERT_TRUE(StepUntil([&] { return _world->ActiveSceneName() == "MainMenu"; }));
  CloseDialogues();
  TypeInto(NameField, Name);
  TypeInto(PasswordField, Password);
  ASSERT_TRUE(TapButton("Inloggen"));
  ASSERT_TRUE(StepUntil([] { return ZorvanExample::INSTANCE && ZorvanExample::INSTANCE->IsLogged(); }))
      << testing::PrintToString(Log.Texts());
  EXPECT_TRUE(Log.Contains("[INTRO TEXT] Zorvan login"));
  EXPECT_TRUE(Log.Contains("[INTRO TEXT] Dialogue: Tuto02_Menu")) << "the login's dialogue";
  ASSERT_TRUE(StepUntil([] { return ZorvanExample::INSTANCE->ScoreSaved; })) << testing::PrintToString(Log.Texts());

  Scoreboard* board = ZorvanExample::INSTANCE->ScoreboardMenu.Get();
  ASSERT_NE(board, nullptr);
  const auto row = [&]() -> engine::GameObject* {
    for (int i = 0; i < board->ScrollContent->ChildCount(); ++i) {
      engine::Transform* name = board->ScrollContent->GetChild(i)->Find("Name");
      if (name != nullptr && name->Owner().GetComponent<engine::ui::Text>()->GetText() == Name) {
        return &board->ScrollContent->GetChild(i)->Owner();
      }
    }
    return nullptr;
  };
  ASSERT_TRUE(StepUntil([&] { return row() != nullptr; })) << "the leaderboard a second after the login";
  EXPECT_EQ(row()->GetTransform().Find("Score")->Owner().GetComponent<engine::ui::Text>()->GetText(), "0");

  for (const std::string& line : Log.Texts()) {
    EXPECT_EQ(line.find(Password), std::string::npos) << line;
    EXPECT_EQ(line.find(testing_online::Salt), std::string::npos) << line;
    EXPECT_EQ(line.find(testing_online::ApiKey), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace padvinder
