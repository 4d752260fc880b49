#pragma once
// The score of the level being played, beside the in-level menu: the points for finishing the
// level (by its world), for its trophy and for each pickup, and the rank thresholds the victory
// screen counts the total against.
//
// The world of a level is the first of "Orion", "Kalambi", "Tisti" that its scene name contains.

#include <array>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/json_fwd.h"
#include "platform/object.h"
#include "progression/score_info.h"

namespace padvinder {

// a + b, held at the int limits instead of wrapping: totals read from a save may lie near them.
[[nodiscard]] int AddScores(int a, int b);

class LevelScore final : public engine::Component {
 public:
  // The point values. A child who finishes every level of the three worlds, catches most
  // pickups and about half of the trophies crosses the last rank up (34797).
  struct ScorePoints {
    int TrophyPoint = 500;
    int CollectiblePoint = 100;
    int EndOrionLevelPoint = 1200;
    int EndKalambiLevelPoint = 1500;
    int EndTistiLevelPoint = 1800;

    // The finishing points of the world the scene belongs to; 0 for a scene of no world.
    [[nodiscard]] int EndLevelPoints(std::string_view scene) const;
    // The highest score a level of `scene`'s world can give: its finishing points, the trophy's
    // when it has one, and every pickup's.
    [[nodiscard]] int MaxLevelScore(std::string_view scene, bool hasTrophy, int pickups) const;
  };

  // The stored preference that makes every win worth the level's highest possible score.
  static constexpr std::string_view AlwaysMaxScoreKey = "AlwaysMaxScore";
  // Where each rank ends: rank r + 1 ends where the leaderboard's rank r + 2 begins, so that the
  // victory screen and the leaderboard name the same rank for every total; the last entry (the
  // highest stored total) is one step of the last step's size beyond the leaderboard's last rank.
  static constexpr std::array<int, ScoreInfo::RankCount> DefaultScorePerLevel = {4925,  8342,  12126, 16207, 20541,
                                                                                 25099, 29857, 34797, 39905, 45013};

  ScorePoints Points;
  // Entry r is the total needed to go from rank r to rank r + 1; the last is also the highest
  // total that is stored. A list that is not ten ascending positive entries is refused (logged)
  // at start and the default table used: a zero threshold would cap the player's total at 0.
  std::vector<int> ScorePerLevel{DefaultScorePerLevel.begin(), DefaultScorePerLevel.end()};
  // Pickups caught in this attempt, and whether the trophy was.
  int PickupCollected = 0;
  bool HasCatchTrophy = false;

  // The score so far, with or without the finishing points; kept as the last computed score.
  int CalculatLevelScore(bool withEndLevel);
  // The final level score: with the finishing points, or, when the preference "AlwaysMaxScore"
  // is 1, the highest possible score as CalculateMaxLevelScore last worked it out.
  int CalculatLevelScore();
  // Finishing points, the trophy if the scene holds one (tag "Collectible") and every pickup
  // (tag "Pickup"); kept as the highest possible score.
  int CalculateMaxLevelScore();

  // The running score of the attempt (trophy and pickups, no finishing points).
  [[nodiscard]] int Score() const;
  [[nodiscard]] int TotalLevelScore() const { return _totalLevelScore; }
  [[nodiscard]] int MaxLevelScore() const { return _maxLevelScore; }

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Awake() override;

 private:
  int _totalLevelScore = 0;
  int _maxLevelScore = 0;
};

}  // namespace padvinder

// In scene files: {"TrophyPoint": 500, "CollectiblePoint": 100, ...}; members left out keep
// their values, an unknown one is an error.
template <>
struct engine::FieldCodec<padvinder::LevelScore::ScorePoints>
    : engine::WriteByValue<engine::FieldCodec<padvinder::LevelScore::ScorePoints>, padvinder::LevelScore::ScorePoints> {
  static void Read(padvinder::LevelScore::ScorePoints& f, const Json& j, FieldReadContext& c);
  static void WriteTo(const padvinder::LevelScore::ScorePoints& f, Json& out, FieldWriteContext& c);
};
