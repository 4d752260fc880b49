// The rank the victory screen gives a total and the rank a leaderboard row shows for it agree at
// every threshold. The victory table says where each rank ends (entry r: the total that leaves
// rank r); the leaderboard's table where each rank begins. So the victory table that agrees is
// the leaderboard's from its second entry on, with the highest stored total last.

#include <gtest/gtest.h>

#include "level/victory_screen.h"
#include "menu_controller_fixture.h"
#include "progression/score_info.h"

namespace padvinder::level_test {
namespace {

constexpr const char* Level = "01_Orion_03";
constexpr int HighestStoredTotal = 45013;

std::vector<int> RankEnds() {
  std::vector<int> ends(ScoreInfo::Thresholds.begin() + 1, ScoreInfo::Thresholds.end());
  ends.push_back(HighestStoredTotal);
  return ends;
}

class VictoryRankAgreementTest : public LevelMenuFixture, public ::testing::WithParamInterface<int> {};

// A win worth 1 point from one below the threshold (the rank the leaderboard shows there) to it.
TEST_P(VictoryRankAgreementTest, TheVictoryRankIsTheLeaderboardRankAtEachThreshold) {
  const int threshold = ScoreInfo::Thresholds[static_cast<std::size_t>(GetParam())];
  LoadLevel(Level);
  Score->ScorePerLevel = RankEnds();
  Score->Points.EndOrionLevelPoint = 1;
  Data->SetScore(threshold - 1);
  Data->SetPlayerRank(ScoreInfo::RankIndex(threshold - 1));
  Victory->CallVictory();
  Victory->SkipVictory();
  ASSERT_TRUE(StepUntil([this] { return Victory->Finished(); }, 60));
  EXPECT_EQ(Data->GetScore(), threshold);
  EXPECT_EQ(Data->GetPlayerRank(), ScoreInfo::RankIndex(threshold)) << "total " << threshold;
}

INSTANTIATE_TEST_SUITE_P(EveryThreshold, VictoryRankAgreementTest, ::testing::Range(0, ScoreInfo::RankCount));

}  // namespace
}  // namespace padvinder::level_test
