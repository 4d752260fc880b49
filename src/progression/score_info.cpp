/*
 * Fills one leaderboard row from a name and a total score. Init turns the score into a table index
 * with RankIndex, then takes picture, number and name from that index and the gauge fill from the
 * score itself. Parts left unset are skipped, so a row may lack some of them.
 */
#include "progression/score_info.h"

#include <algorithm>
#include <cstdio>

#include "platform/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace padvinder {
namespace {

void Show(engine::ui::Text* text, std::string value) {
  if (text != nullptr) text->SetText(std::move(value));
}

}  // namespace

void ScoreInfo::Fields(engine::FieldVisitor& f) {
  f("Highlight", Highlight);
  f("PlayerNameText", PlayerNameText);
  f("ScoreText", ScoreText);
  f("RankNumberText", RankNumberText);
  f("RankNameText", RankNameText);
  f("RankImage", RankImage);
  f("ExperienceGauges", ExperienceGauges);
  f("RankSprites", RankSprites);
}

int ScoreInfo::RankIndex(int score) {
  // upper_bound counts the thresholds at or below the score: 5000 passes 2000 and 4925, so 2 - 1
  // gives index 1. Below 2000 the count is 0, and max turns the -1 into 0.
  const auto reached = std::upper_bound(Thresholds.begin(), Thresholds.end(), score) - Thresholds.begin();
  return std::max(0, static_cast<int>(reached) - 1);
}

std::vector<std::string> ScoreInfo::DefaultRankSprites() {
  std::vector<std::string> sprites;
  for (int rank = 1; rank <= RankCount; ++rank) {
    char path[32];
    std::snprintf(path, sizeof path, "Textures/Ranks/Rank%02d", rank);
    sprites.emplace_back(path);
  }
  return sprites;
}

void ScoreInfo::Init(std::string_view playerName, int score, bool isPlayer) {
  if (isPlayer && Highlight != nullptr) Highlight->SetActive(true);
  Show(PlayerNameText, std::string(playerName));
  Show(ScoreText, std::to_string(score));
  const int rank = RankIndex(score);
  if (RankImage != nullptr && rank < static_cast<int>(RankSprites.size())) RankImage->Sprite = RankSprites[rank];
  Show(RankNumberText, std::to_string(rank + 1));
  Show(RankNameText, std::string(RankNames[rank]));
  // A score of 500 gives 500 / 2000 = 0.25; without the casts the integer division would give 0.
  const float fill = score < Thresholds[0] ? static_cast<float>(score) / static_cast<float>(Thresholds[0]) : 1.0f;
  for (engine::ui::Image* gauge : ExperienceGauges) {
    if (gauge != nullptr) gauge->SetFillAmount(fill);
  }
}

}  // namespace padvinder
