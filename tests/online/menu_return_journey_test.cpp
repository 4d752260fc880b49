// Back in the main menu after an area, against the reference service, from the start-up
// `padvinder` uses and by taps and typing alone: log in on the character page ("Onthoud mij" on
// or off), go to Orion's area and "Terug". The run keeps one login controller, still logged in
// with the same session, and it serves the new scene's scoreboard: the player's row, the
// welcome, the "already logged in" page with the player's name, and "Uitloggen" clearing it all.
// The name is saved only when the player asked to be remembered.

#include <gtest/gtest.h>

#include "app/main_menu_walk.h"
#include "app/menu_route.h"
#include "menus/character_selection.h"
#include "online/scoreboard.h"
#include "online/zorvan_example.h"
#include "online_journey.h"
#include "platform/game_object.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "progression/data_manager.h"

namespace padvinder::testing_online {
namespace {

constexpr const char* LoginButton = "Scoreboard/LoginButton";

class MenuReturnJourneyTest : public OnlineJourney, public testing::WithParamInterface<bool> {
 protected:
  [[nodiscard]] engine::World& World() const { return Device->World(); }
  [[nodiscard]] Scoreboard* SceneScoreboard() const {
    engine::GameObject* board = World().Find("Scoreboard");
    return board != nullptr ? board->GetComponent<Scoreboard>() : nullptr;
  }
};

TEST_P(MenuReturnJourneyTest, OneControllerKeepsTheLoginAndServesTheNewScoreboard) {
  const bool remember = GetParam();
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(LogIn(remember));
  ASSERT_TRUE(StepUntil([] { return ZorvanExample::INSTANCE->ScoreSaved; })) << "the total after the login";
  const ZorvanExample* live = ZorvanExample::INSTANCE.Get();
  const std::string sessions = Service.Command("sessions");

  ASSERT_TRUE(MainMenuWalk(*Play).ToWorld("Orion"));
  ASSERT_TRUE(StepUntil([&] { return MenuRoute::IsArea(World().ActiveSceneName()); }));
  ASSERT_TRUE(Play->TapButton("Terug"));
  ASSERT_TRUE(StepUntil([&] { return World().ActiveSceneName() == MenuRoute::MainMenu; }));

  // One controller: the run's, still logged in; the scene's own copy went.
  EXPECT_TRUE(StepUntil([&] { return World().FindObjectsOfType<ZorvanExample>(true).size() == 1; }, 2));
  EXPECT_EQ(ZorvanExample::INSTANCE.Get(), live);
  ASSERT_NE(live, nullptr);
  EXPECT_TRUE(live->IsLogged());
  Scoreboard* board = SceneScoreboard();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(live->ScoreboardMenu.Get(), board) << "the controller works with this scene's panels";
  const auto* character = World().FindObjectOfType<CharacterSelection>(true);
  ASSERT_NE(character, nullptr);
  EXPECT_TRUE(character->ZorvanAPI == live) << "the character page reaches the live controller";
  EXPECT_EQ(DataManager::INSTANCE->GetPlayerName(), remember ? Name : "") << "saved only when remembered";

  ASSERT_TRUE(Play->TapButton("Score"));
  ASSERT_TRUE(StepUntil([&] { return ScoreboardRow() != nullptr; })) << testing::PrintToString(Log.Texts());
  EXPECT_EQ(RowScore(*ScoreboardRow()), "0");

  ASSERT_NO_FATAL_FAILURE(TapObject(LoginButton));
  ASSERT_TRUE(StepUntil([&] { return board->AlreadyLogin->ActiveSelf(); }));
  EXPECT_EQ(board->AlreadyLogginTMPro->GetText(), "Welkom Kadet kim\nJe bent al ingelogd");
  EXPECT_EQ(board->LoginButtonText->GetText(), "UITLOGGEN");

  ASSERT_TRUE(Play->TapButton("Uitloggen"));
  ASSERT_TRUE(StepUntil([&] { return board->ScrollContent->ChildCount() == 0; })) << "every row goes";
  EXPECT_FALSE(live->IsLogged());
  EXPECT_EQ(live->LoggedInName(), "");
  EXPECT_FALSE(board->AlreadyLogin->ActiveSelf());
  EXPECT_EQ(board->LoginButtonText->GetText(), "INLOGGEN");
  EXPECT_EQ(board->PlayerName->GetText(), "Welkom");
  EXPECT_EQ(DataManager::INSTANCE->GetPlayerName(), "");
  EXPECT_EQ(Service.Command("sessions"), sessions) << "no second login on the way back";
  ExpectNoSecretInLog();
}

INSTANTIATE_TEST_SUITE_P(Remember, MenuReturnJourneyTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Remembered" : "NotRemembered"; });

}  // namespace
}  // namespace padvinder::testing_online
