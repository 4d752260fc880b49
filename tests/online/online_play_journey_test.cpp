// Played against the reference service in one go, from the start-up `padvinder` uses and by taps
// and typing alone: log in on the character page, play and win the first level with its
// solution, and see the new total on the main menu's scoreboard. The victory screen's post is
// answered, and no log line holds the password, the salt, the API key or the session.

#include <gtest/gtest.h>

#include "app/menu_route.h"
#include "app/solution.h"
#include "online/zorvan_example.h"
#include "online_journey.h"
#include "platform/world.h"
#include "progression/data_manager.h"

namespace padvinder::testing_online {
namespace {

constexpr const char* Level = "01_Orion_01";

using OnlinePlayJourneyTest = OnlineJourney;

TEST_F(OnlinePlayJourneyTest, LogInWinALevelAndSeeTheTotalOnTheScoreboard) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(LogIn());
  ASSERT_TRUE(StepUntil([] { return ZorvanExample::INSTANCE->ScoreSaved; })) << "the total after the login";

  std::string error;
  const auto solution =
      Solution::Read(testing_support::ProjectContent() / "Solutions" / (std::string(Level) + ".json"), error);
  ASSERT_TRUE(solution) << error;
  ASSERT_TRUE(Play->GoTo(Level)) << testing::PrintToString(Log.Texts());
  const Autoplay::Result won = Play->PlayLevel(Level, *solution);
  ASSERT_TRUE(won.Won) << Autoplay::ResultLine(won);
  ASSERT_NE(DataManager::INSTANCE, nullptr);
  const int total = DataManager::INSTANCE->GetScore();
  EXPECT_GT(total, 0);
  ASSERT_TRUE(StepUntil([] { return ZorvanExample::INSTANCE->ScoreSaved || ZorvanExample::INSTANCE->ScoreError; }));
  ASSERT_TRUE(ZorvanExample::INSTANCE->ScoreSaved)
      << "the victory screen's post: " << testing::PrintToString(Log.Texts());

  // "Menu" leads to the world's area, its "Terug" to the main menu.
  ASSERT_TRUE(Play->TapButton("Menu"));
  ASSERT_TRUE(StepUntil([&] { return MenuRoute::IsArea(Device->World().ActiveSceneName()); }));
  ASSERT_TRUE(Play->TapButton("Terug"));
  ASSERT_TRUE(StepUntil([&] { return Device->World().ActiveSceneName() == MenuRoute::MainMenu; }));
  ASSERT_TRUE(Play->TapButton("Score"));
  ASSERT_TRUE(StepUntil([&] {
    const engine::GameObject* row = ScoreboardRow();
    return row != nullptr && RowScore(*row) == std::to_string(total);
  })) << "kim's row with "
      << total;
  ExpectNoSecretInLog();
}

}  // namespace
}  // namespace padvinder::testing_online
