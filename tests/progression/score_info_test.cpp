// ScoreInfo: the rank a leaderboard score stands for, with its picture, number, name and gauges.

#include "progression/score_info.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/case_name.h"
#include "support/world_fixture.h"

namespace padvinder {
namespace {

// One score and what the row has to show for it. Number is text because it is compared with a
// label and also builds the picture's path; Gauge is the fill expected of both gauges.
struct RowCase {
  std::string Name;
  int Score;
  std::string Number;
  std::string RankName;
  float Gauge;
};

// Serves TEST_P and TEST_F alike. A TEST_F has no parameter, so the constructor must not call
// GetParam.
class ScoreInfoTest : public testing_support::WorldFixture, public ::testing::WithParamInterface<RowCase> {
 protected:
  ScoreInfoTest() {
    engine::GameObject& row = World().CreateObject("Row");
    // Row has to be set before the first Add, which parents each new object to Row's transform.
    Row = &row.AddComponent<ScoreInfo>();
    Row->Highlight = &World().CreateObject("Highlight", &row.GetTransform());
    // Switched off beforehand, so that the highlight test can only pass if Init turns it on.
    Row->Highlight->SetActive(false);
    Row->PlayerNameText = &Add<engine::ui::Text>("Name");
    Row->ScoreText = &Add<engine::ui::Text>("Score");
    Row->RankNumberText = &Add<engine::ui::Text>("Number");
    Row->RankNameText = &Add<engine::ui::Text>("RankName");
    Row->RankImage = &Add<engine::ui::Image>("Picture");
    Row->ExperienceGauges = {&Add<engine::ui::Image>("Gauge1"), &Add<engine::ui::Image>("Gauge2")};
  }
  template <class T>
  T& Add(const char* name) {
    return World().CreateObject(name, &Row->GetTransform()).AddComponent<T>();
  }

  ScoreInfo* Row = nullptr;
};

TEST_P(ScoreInfoTest, ShowsTheRankOfTheScore) {
  const RowCase& c = GetParam();
  Row->Init("Sanne", c.Score, false);
  EXPECT_EQ(Row->PlayerNameText->GetText(), "Sanne");
  EXPECT_EQ(Row->ScoreText->GetText(), std::to_string(c.Score));
  EXPECT_EQ(Row->RankNumberText->GetText(), c.Number);
  EXPECT_EQ(Row->RankNameText->GetText(), c.RankName);
  // The picture's number is padded to two digits: "1" gives Rank01, "10" gives Rank10.
  EXPECT_EQ(Row->RankImage->Sprite, "Textures/Ranks/Rank" + std::string(c.Number.size() == 1 ? "0" : "") + c.Number);
  for (const engine::ui::Image* gauge : Row->ExperienceGauges) EXPECT_FLOAT_EQ(gauge->FillAmount(), c.Gauge);
  EXPECT_FALSE(Row->Highlight->ActiveSelf());
}

// The scores sit on the edges: 4924 is the last of rank 1 and 4925 the first of rank 2. The gauge
// does not fill evenly up to the next rank: that would make 1000 about 0.2, but 0.5 is expected.
// It is already full at 4924, and a score that has just reached rank 2 shows it full too.
INSTANTIATE_TEST_SUITE_P(Cases, ScoreInfoTest,
                         testing::Values(RowCase{"Nothing", 0, "1", "Kadet", 0},
                                         RowCase{"HalfWayToTheFirst", 1000, "1", "Kadet", 0.5f},
                                         RowCase{"JustBelowSecond", 4924, "1", "Kadet", 1},
                                         RowCase{"Second", 4925, "2", "Aspirant Luitenant", 1},
                                         RowCase{"Ninth", 34797, "9", "Admiraal", 1},
                                         RowCase{"BeyondTheLast", 50000, "10", "Orion Vloot Admiraal", 1}),
                         testing_support::CaseName());

TEST_F(ScoreInfoTest, PlayersOwnRowIsHighlighted) {
  Row->Init("Sanne", 10, true);
  EXPECT_TRUE(Row->Highlight->ActiveSelf());
}

}  // namespace
}  // namespace padvinder
