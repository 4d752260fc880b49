// A child's first start against the reference service, by taps and typing alone, from the
// start-up `padvinder` uses (settings file naming the service): the introduction's dialogues, the
// login panel on the character page, the name and password typed, "Inloggen"; then the login's
// dialogue, the total posted and the player's row on the scoreboard. Nothing secret in the log.
// Headless through the scripted input source, and in the window through real SDL events.

#include <gtest/gtest.h>

#include <cstdlib>

#include "online/zorvan_example.h"
#include "online_journey.h"

namespace padvinder::testing_online {
namespace {

class LoginJourneyTest : public OnlineJourney, public testing::WithParamInterface<bool> {};

TEST_P(LoginJourneyTest, ALoginOnTheCharacterPagePostsTheTotalAndPutsThePlayerOnTheScoreboard) {
  const char* display = std::getenv("DISPLAY");
  if (GetParam() && (display == nullptr || *display == '\0')) GTEST_SKIP() << "no display";
  ASSERT_NO_FATAL_FAILURE(Start(GetParam()));
  ASSERT_NO_FATAL_FAILURE(LogIn());
  EXPECT_TRUE(Log.Contains("[INTRO TEXT] Zorvan login"));
  EXPECT_TRUE(Log.Contains("[INTRO TEXT] Dialogue: Tuto02_Menu")) << "the login's dialogue";
  ASSERT_TRUE(StepUntil([] { return ZorvanExample::INSTANCE->ScoreSaved; })) << testing::PrintToString(Log.Texts());

  ASSERT_TRUE(StepUntil([&] { return ScoreboardRow() != nullptr; })) << "the leaderboard a second after the login";
  EXPECT_EQ(RowScore(*ScoreboardRow()), "0");
  ExpectNoSecretInLog();
}

INSTANTIATE_TEST_SUITE_P(Devices, LoginJourneyTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "InTheWindow" : "Headless"; });

}  // namespace
}  // namespace padvinder::testing_online
