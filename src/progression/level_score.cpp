/*
 * Works out what a level is worth, from point values that a scene file can override. Read fills
 * ScorePoints and Awake checks the rank thresholds. CalculateMaxLevelScore counts the trophy and
 * pickups present in the scene, and the CalculatLevelScore methods add up what was caught, with or
 * without the finishing points. The order matters when the maximum is wanted as the final score,
 * since that value is 0 until it has been worked out.
 */
#include "progression/level_score.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "platform/json.h"
#include "platform/log.h"
#include "platform/world.h"
#include "progression/player_data_serializable.h"

namespace padvinder {
namespace {

using ScorePoints = LevelScore::ScorePoints;

// Read and WriteTo both go through this table, so a new point value needs an entry here to be
// loaded and written.
constexpr std::pair<const char*, int ScorePoints::*> PointNames[] = {
    {"TrophyPoint", &ScorePoints::TrophyPoint},
    {"CollectiblePoint", &ScorePoints::CollectiblePoint},
    {"EndOrionLevelPoint", &ScorePoints::EndOrionLevelPoint},
    {"EndKalambiLevelPoint", &ScorePoints::EndKalambiLevelPoint},
    {"EndTistiLevelPoint", &ScorePoints::EndTistiLevelPoint},
};

[[nodiscard]] bool ValidThresholds(const std::vector<int>& thresholds) {
  // The size test comes first because front() needs a non-empty list. With less_equal, is_sorted
  // also rejects equal neighbours, so 4925, 4925 fails, and a first entry above 0 makes the rest
  // positive.
  return thresholds.size() == LevelScore::DefaultScorePerLevel.size() && thresholds.front() > 0 &&
         std::is_sorted(thresholds.begin(), thresholds.end(), std::less_equal<>());
}

}  // namespace

int AddScores(int a, int b) {
  int sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  // A sum overflows only when both numbers have the same sign, so b alone tells the direction:
  // 2147483000 + 1000 gives 2147483647.
  return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

void LevelScore::Fields(engine::FieldVisitor& f) {
  f("Points", Points);
  f("ScorePerLevel", ScorePerLevel);
  f("PickupCollected", PickupCollected);
  f("HasCatchTrophy", HasCatchTrophy);
}

void LevelScore::Awake() {
  if (ValidThresholds(ScorePerLevel)) return;
  engine::Log::Error("[Score] ScorePerLevel needs ten ascending totals above 0; using the default ranks");
  ScorePerLevel.assign(DefaultScorePerLevel.begin(), DefaultScorePerLevel.end());
}

int LevelScore::ScorePoints::EndLevelPoints(std::string_view scene) const {
  const auto world = WorldOfScene(scene);
  if (!world) return 0;
  switch (*world) {
    case PlayerDataSerializable::WorldsName::Orion:
      return EndOrionLevelPoint;
    case PlayerDataSerializable::WorldsName::Kalambi:
      return EndKalambiLevelPoint;
    case PlayerDataSerializable::WorldsName::Tisti:
      return EndTistiLevelPoint;
  }
  return 0;
}

int LevelScore::ScorePoints::MaxLevelScore(std::string_view scene, bool hasTrophy, int pickups) const {
  // For an Orion scene with a trophy and 7 pickups the default values give 1200 + 500 + 700 =
  // 2400.
  return EndLevelPoints(scene) + (hasTrophy ? TrophyPoint : 0) + CollectiblePoint * pickups;
}

int LevelScore::Score() const {
  return (HasCatchTrophy ? Points.TrophyPoint : 0) + Points.CollectiblePoint * PickupCollected;
}

int LevelScore::CalculatLevelScore(bool withEndLevel) {
  _totalLevelScore = (withEndLevel ? Points.EndLevelPoints(GetWorld().ActiveSceneName()) : 0) + Score();
  return _totalLevelScore;
}

int LevelScore::CalculatLevelScore() {
  // Runs even when the maximum is returned, so TotalLevelScore() then holds the points really
  // earned.
  const int score = CalculatLevelScore(true);
  // The maximum worked out at the start: by the win the caught pickups and trophy are gone.
  return GetWorld().Preferences().GetInt(AlwaysMaxScoreKey) == 1 ? _maxLevelScore : score;
}

int LevelScore::CalculateMaxLevelScore() {
  const engine::World& world = GetWorld();
  const bool hasTrophy = world.FindWithTag("Collectible") != nullptr;
  const auto pickups = static_cast<int>(world.FindGameObjectsWithTag("Pickup").size());
  _maxLevelScore = Points.MaxLevelScore(world.ActiveSceneName(), hasTrophy, pickups);
  return _maxLevelScore;
}

}  // namespace padvinder

void engine::FieldCodec<padvinder::LevelScore::ScorePoints>::Read(padvinder::LevelScore::ScorePoints& f, const Json& j,
                                                                  FieldReadContext& c) {
  if (!j.is_object()) throw FieldError("expected an object of point values");
  for (const auto& item : j.items()) {
    const std::string& key = item.key();
    const auto* entry = std::find_if(std::begin(padvinder::PointNames), std::end(padvinder::PointNames),
                                     [&key](const auto& e) { return key == e.first; });
    if (entry == std::end(padvinder::PointNames)) throw FieldError("unknown member '" + key + "'");
    // Members are stored one at a time, so a later unknown name throws after earlier ones have
    // already changed f.
    FieldCodec<int>::Read(f.*(entry->second), item.value(), c);
  }
}

void engine::FieldCodec<padvinder::LevelScore::ScorePoints>::WriteTo(const padvinder::LevelScore::ScorePoints& f,
                                                                     Json& out, FieldWriteContext&) {
  out = Json::object();
  for (const auto& [name, member] : padvinder::PointNames) out[name] = f.*member;
}
