// LevelScore: the score of an attempt by world, trophy and pickups, the highest possible score
// from the scene's tagged objects, the always-max switch, and rank thresholds that would cap the
// total refused.

#include "progression/level_score.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/world.h"
#include "support/case_name.h"
#include "support/world_fixture.h"

namespace padvinder {
namespace {

class LevelScoreFixture : public testing_support::WorldFixture {
 protected:
  // Loads an empty scene named `scene` holding a LevelScore with `fields`; nullptr when it does
  // not build.
  LevelScore* Load(const std::string& scene, const std::string& fields = "") {
    Content().Write("build.json", R"({"scenes": [")" + scene + R"("]})");
    // `fields` is pasted straight after the type string, so it has to begin with a comma, as in `,
    // "Points": {...}`; left empty, the object is still valid JSON.
    Content().Write("Scenes/" + scene + ".json",
                    R"({"objects": [{"name": "Menu", "components": [{"type": "LevelScore")" + fields + "}]}]}");
    ResetWorld();
    // Registered before LoadScene, because the scene file refers to the component by this name.
    World().Components().Register<LevelScore>("LevelScore");
    World().LoadScene(scene);
    Step();
    engine::GameObject* menu = World().Find("Menu");
    return menu != nullptr ? menu->GetComponent<LevelScore>() : nullptr;
  }
};

// Final minus Running is what finishing that world pays: 1000 for the Orion case, 0 for a scene
// outside the worlds.
struct ScoreCase {
  std::string Name;
  std::string Scene;
  bool Trophy;
  int Pickups;
  int Running;  // without the finishing points
  int Final;
};

class LevelScoreTest : public LevelScoreFixture, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(LevelScoreTest, AddsFinishingTrophyAndPickupPoints) {
  const ScoreCase& c = GetParam();
  // Points are spelled out so that the expected totals don't rest on the component's defaults.
  LevelScore* loaded = Load(c.Scene, R"(, "Points": {"TrophyPoint": 300, "CollectiblePoint": 20,
      "EndOrionLevelPoint": 1000, "EndKalambiLevelPoint": 2000, "EndTistiLevelPoint": 4000})");
  ASSERT_NE(loaded, nullptr);
  LevelScore& score = *loaded;
  score.HasCatchTrophy = c.Trophy;
  score.PickupCollected = c.Pickups;
  // Asked again and again, as the running score is: nothing piles up.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(score.CalculatLevelScore(false), c.Running);
  EXPECT_EQ(score.Score(), c.Running);
  // Called without an argument it counts the finishing points, the same as passing true.
  EXPECT_EQ(score.CalculatLevelScore(), c.Final);
  EXPECT_EQ(score.CalculatLevelScore(true), c.Final);
}

// TistiEverything: 300 for the trophy plus 3 * 20 for pickups is 360 running, and 4000 for
// finishing makes 4360. NoWorld: 300 + 2 * 20 = 340 both times, as "Demo" matches no world.
INSTANTIATE_TEST_SUITE_P(Cases, LevelScoreTest,
                         testing::Values(ScoreCase{"OrionBare", "01_Orion_01", false, 0, 0, 1000},
                                         ScoreCase{"KalambiTrophy", "02_Kalambi_04", true, 0, 300, 2300},
                                         ScoreCase{"TistiEverything", "03_Tisti_06", true, 3, 360, 4360},
                                         ScoreCase{"NoWorld", "Demo", true, 2, 340, 340}),
                         testing_support::CaseName());

class LevelScoreLimitsTest : public LevelScoreFixture {};

TEST_F(LevelScoreLimitsTest, AlwaysMaxScoreGivesTheLevelsHighestScore) {
  LevelScore* loaded = Load("01_Orion_02");
  ASSERT_NE(loaded, nullptr);
  LevelScore& score = *loaded;
  engine::GameObject& trophy = World().CreateObject("Totem");
  // Mind the names: the "Collectible" tag marks the trophy, whereas CollectiblePoint is paid for
  // each object tagged "Pickup".
  trophy.SetTag("Collectible");
  std::vector<engine::GameObject*> pickups;
  for (int i = 0; i < 3; ++i) {
    pickups.push_back(&World().CreateObject("Pickup"));
    pickups.back()->SetTag("Pickup");
  }
  // Built from the component's own Points, so changed defaults don't break the test.
  const int max = score.Points.EndOrionLevelPoint + score.Points.TrophyPoint + 3 * score.Points.CollectiblePoint;
  // Has to run while the trophy and all three pickups are still in the scene, since the maximum
  // comes from the tagged objects.
  EXPECT_EQ(score.CalculateMaxLevelScore(), max) << "worked out at the start of the level";
  // The trophy and one pickup caught: by the win they are gone from the scene.
  score.HasCatchTrophy = true;
  score.PickupCollected = 1;
  World().Destroy(&trophy);
  World().Destroy(pickups[0]);
  Step();
  // Two pickups are still uncollected, so the ordinary score is short by 2 * CollectiblePoint.
  // Checking this first shows that the next result comes from the switch.
  EXPECT_LT(score.CalculatLevelScore(), max);
  World().Preferences().SetInt(LevelScore::AlwaysMaxScoreKey, 1);
  EXPECT_EQ(score.CalculatLevelScore(), max);
  // The stored maximum still counts the destroyed objects.
  EXPECT_EQ(score.MaxLevelScore(), max);
}

// The sum is clamped instead of overflowing: Max - 100 plus 600 would pass the limit by 500 and
// gives Max, and Min + 5 minus 10 stops at Min. Sums within range, such as Max - 1, come out
// exact.
TEST(AddScoresTest, HoldsAtTheIntLimits) {
  constexpr int Max = std::numeric_limits<int>::max();
  constexpr int Min = std::numeric_limits<int>::min();
  EXPECT_EQ(AddScores(1500, 600), 2100);
  EXPECT_EQ(AddScores(Max - 100, 600), Max);
  EXPECT_EQ(AddScores(Max, Max), Max);
  EXPECT_EQ(AddScores(Min + 5, -10), Min);
  EXPECT_EQ(AddScores(Max, -1), Max - 1);
}

// The three lists break one rule each or more: totals that are all 0, three entries instead of
// ten, and a 9 placed before an 8.
TEST_F(LevelScoreLimitsTest, ThresholdsThatWouldCapTheTotalAreRefused) {
  for (const char* bad :
       {R"(, "ScorePerLevel": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0])", R"(, "ScorePerLevel": [100, 200, 300])",
        R"(, "ScorePerLevel": [1, 2, 3, 4, 5, 6, 7, 9, 8, 10])"}) {
    // A bad list doesn't stop the component from loading, unlike an unknown point name; the whole
    // list is swapped for the defaults.
    const LevelScore* score = Load("01_Orion_01", bad);
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->ScorePerLevel,
              std::vector<int>(LevelScore::DefaultScorePerLevel.begin(), LevelScore::DefaultScorePerLevel.end()))
        << bad;
    EXPECT_TRUE(Log.Contains("[Score] ScorePerLevel needs ten ascending totals above 0; using the default ranks"));
    // Cleared so that the next list has to produce its own message.
    Log.Clear();
  }
  // Small totals are accepted as long as there are ten, rising, and the first is above 0.
  const LevelScore* fine = Load("01_Orion_01", R"(, "ScorePerLevel": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10])");
  ASSERT_NE(fine, nullptr);
  EXPECT_EQ(fine->ScorePerLevel.back(), 10);
}

TEST_F(LevelScoreLimitsTest, UnknownPointNameIsALoadError) {
  EXPECT_EQ(Load("01_Orion_01", R"(, "Points": {"TrofyPoint": 1})"), nullptr);
  // Looks for a fragment within each line, leaving the wording around it free to change.
  bool named = false;
  for (const auto& line : Log.Lines()) named |= line.Text.find("unknown member 'TrofyPoint'") != std::string::npos;
  EXPECT_TRUE(named);
}

}  // namespace
}  // namespace padvinder
