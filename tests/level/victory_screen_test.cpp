// VictoryScreen: the counting of a win into the level record, the total and the rank at the
// edges (a threshold crossed, a weaker replay, the last threshold, the top rank, the always-max
// switch, a total near the int limit), the skip's time scale, the buttons held until the end, the
// level music faded, the skip button clear of the others, and the digit grouping.

#include "level/victory_screen.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "menu_controller_fixture.h"
#include "platform/audio_source.h"
#include "platform/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "support/case_name.h"

namespace padvinder::level_test {
namespace {

using Rank = PlayerDataSerializable::PlayerRank;
constexpr const char* Level = "01_Orion_03";

struct VictoryCase {
  std::string Name;
  int Total;
  Rank RankBefore;
  int Record;  // the level's best score before this win
  int Worth;   // the finishing points of this win
  bool AlwaysMax;
  int SavedTotal;
  Rank RankAfter;
  int SavedRecord;
  std::string Shown;    // the total text at the end
  std::string LogLine;  // a line the count writes
  bool RecordText;
};

class VictoryTest : public LevelMenuFixture, public ::testing::WithParamInterface<VictoryCase> {
 protected:
  void Win(const VictoryCase& c) {
    // A table as a level scene sets one: the cases' totals are chosen against it.
    Score->ScorePerLevel = {2000, 4925, 8342, 12126, 16207, 20541, 25099, 29857, 34797, 39905};
    Data->SetScore(c.Total);
    Data->SetPlayerRank(static_cast<int>(c.RankBefore));
    if (c.Record > 0) Data->SetScoreLevel(Level, c.Record);
    Score->Points.EndOrionLevelPoint = c.Worth;
    Victory->CallVictory();
    Victory->SkipVictory();
  }
};

TEST_P(VictoryTest, CountsTheWinIntoRecordTotalAndRank) {
  const VictoryCase& c = GetParam();
  LoadLevel(Level);
  if (c.AlwaysMax) {
    // The level's highest score: finishing points, its trophy and its one pickup, none caught.
    world->Preferences().SetInt(LevelScore::AlwaysMaxScoreKey, 1);
    world->CreateObject("Totem").SetTag("Collectible");
    world->CreateObject("Pickup").SetTag("Pickup");
  }
  Win(c);
  EXPECT_FLOAT_EQ(TimeScale(), Victory->SkipTimeScale);
  ASSERT_TRUE(StepUntil([this] { return Victory->Finished(); }, 60));
  EXPECT_FLOAT_EQ(TimeScale(), 1);
  EXPECT_EQ(Data->GetScore(), c.SavedTotal);
  EXPECT_EQ(Data->GetPlayerRank(), static_cast<int>(c.RankAfter));
  EXPECT_EQ(Data->GetLevelScore(Level), c.SavedRecord);
  EXPECT_EQ(Victory->TotalScoreText->GetText(), c.Shown);
  EXPECT_TRUE(Log.Contains(c.LogLine)) << c.LogLine;
  EXPECT_EQ(Victory->NewHighScoreText->GetGameObject().ActiveSelf(), c.RecordText);
  EXPECT_EQ(Victory->RankNumberText->GetText(), std::to_string(static_cast<int>(c.RankAfter) + 1));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VictoryTest,
    testing::Values(VictoryCase{"FirstThresholdCrossed", 1500, Rank::Kadet, 0, 600, false, 2100,
                                Rank::AspirantLuitenant, 600, "2 100", "Current : 2000 target : 2100", true},
                    VictoryCase{"WeakerReplay", 1500, Rank::Kadet, 800, 600, false, 1500, Rank::Kadet, 800, "1 500",
                                "To add : 0", false},
                    VictoryCase{"LastThreshold", 39800, Rank::ViceAdmiraal, 0, 500, false, 39905,
                                Rank::OrionVlootAdmiraal, 500, "40 300", "Level max reached", true},
                    VictoryCase{"TopRankKeepsTotal", 39905, Rank::OrionVlootAdmiraal, 300, 600, false, 39905,
                                Rank::OrionVlootAdmiraal, 600, "40 205", "To add : 300", true},
                    VictoryCase{"AlwaysMaxScore", 0, Rank::Kadet, 0, 1200, true, 1800, Rank::Kadet, 1800, "1 800",
                                "To add : 1800", true},
                    // A save's total near the int limit is held there, never wrapped to a negative total.
                    VictoryCase{"NearTheIntLimit", std::numeric_limits<int>::max() - 100, Rank::Kadet, 0, 600, false,
                                39905, Rank::AspirantLuitenant, 600, "2 147 483 647", "Level max reached", true}),
    testing_support::CaseName());

class VictoryScreenTest : public LevelMenuFixture {};

TEST_F(VictoryScreenTest, LeavingButtonsWaitForTheEndOfTheCount) {
  LoadLevel(Level);
  Score->Points.EndOrionLevelPoint = 100;
  Victory->CallVictory();
  StepSeconds(1);
  EXPECT_FALSE(Victory->ButtonNext->Interactable);
  EXPECT_FALSE(Victory->ButtonMenu->Interactable);
  ASSERT_TRUE(StepUntil([this] { return Victory->Finished(); }, 60));
  EXPECT_TRUE(Victory->ButtonNext->Interactable);
  EXPECT_TRUE(Victory->ButtonMenu->Interactable);
  EXPECT_FALSE(Victory->SkipButton->GetGameObject().ActiveSelf());
  EXPECT_TRUE(Log.Contains("end anim, can go to next"));

  Victory->ButtonNext->OnClick.Raise();
  StepSeconds(2);
  EXPECT_EQ(Loads, std::vector<std::string>{"08_AreaSelect_Orion"});
}

TEST_F(VictoryScreenTest, TheLevelMusicOnTheScreensObjectFadesOut) {
  LoadLevel(Level);
  auto* music = Victory->GetComponent<engine::AudioSource>();
  ASSERT_NE(music, nullptr) << "the level music plays from the victory screen's object";
  ASSERT_GT(music->Volume(), 0);
  Victory->CallVictory();
  StepSeconds(2);
  EXPECT_EQ(music->Volume(), 0);
}

class VictoryLayoutTest : public LevelMenuFixture, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(VictoryLayoutTest, TheSkipButtonCoversNeitherLeavingButton) {
  LoadLevel(Level);
  world->Service<engine::Screen>().SetSize(GetParam().first, GetParam().second);
  Victory->CallVictory();
  Step();
  const engine::ui::Rect skip = Extent(Victory->SkipButton->GetGameObject());
  EXPECT_FALSE(Overlap(skip, Extent(Victory->ButtonNext->GetGameObject())));
  EXPECT_FALSE(Overlap(skip, Extent(Victory->ButtonMenu->GetGameObject())));
  const engine::ui::Rect screen{{0, 0}, {static_cast<float>(GetParam().first), static_cast<float>(GetParam().second)}};
  EXPECT_TRUE(screen.Contains(skip.Min) && screen.Contains(skip.Max));
}

INSTANTIATE_TEST_SUITE_P(Windows, VictoryLayoutTest, testing::ValuesIn(WindowSizes), WindowName);

struct SplitCase {
  std::string Name;
  std::string Input;
  std::string Separator;
  std::string Expected;
};

class SplitStringTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitStringTest, GroupsByThreeFromTheRight) {
  EXPECT_EQ(VictoryScreen::SplitString(GetParam().Input, GetParam().Separator), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplitStringTest,
                         testing::Values(SplitCase{"Seven", "1234567", " ", "1 234 567"},
                                         SplitCase{"Six", "123456", " ", "123 456"},
                                         SplitCase{"Three", "123", " ", "123"}, SplitCase{"Four", "1234", " ", "1 234"},
                                         SplitCase{"Empty", "", " ", ""},
                                         SplitCase{"LongSeparator", "1234567", "--", "1--234--567"}),
                         testing_support::CaseName());

}  // namespace
}  // namespace padvinder::level_test
