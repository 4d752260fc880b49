#pragma once
// One row of the leaderboard: a player's name, score and the rank that score stands for, by the
// leaderboard's own fixed table.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace padvinder {

class ScoreInfo final : public engine::Component {
 public:
  static constexpr int RankCount = 10;
  // The total at which each rank begins to show, from rank 1 (below the first one, rank 1 too).
  static constexpr std::array<int, RankCount> Thresholds = {2000,  4925,  8342,  12126, 16207,
                                                            20541, 25099, 29857, 34797, 39905};
  static constexpr std::array<std::string_view, RankCount> RankNames = {"Kadet",
                                                                        "Aspirant Luitenant",
                                                                        "Luitenant",
                                                                        "Luitenant Commandant",
                                                                        "Combatrider Kapitein",
                                                                        "Ghost Wing Kapitein",
                                                                        "Kapitein Van De Orde",
                                                                        "Orion Commander",
                                                                        "Admiraal",
                                                                        "Orion Vloot Admiraal"};

  // Shown for the logged-in player's own row.
  engine::GameObject* Highlight = nullptr;
  engine::ui::Text* PlayerNameText = nullptr;
  engine::ui::Text* ScoreText = nullptr;
  engine::ui::Text* RankNumberText = nullptr;
  engine::ui::Text* RankNameText = nullptr;
  engine::ui::Image* RankImage = nullptr;
  // Filled towards the first rank; full from then on.
  std::vector<engine::ui::Image*> ExperienceGauges;
  // The rank pictures in rank order.
  std::vector<std::string> RankSprites = DefaultRankSprites();

  // Index into the tables of the rank that `score` stands for.
  [[nodiscard]] static int RankIndex(int score);
  // "Textures/Ranks/Rank01" ... "Textures/Ranks/Rank10".
  [[nodiscard]] static std::vector<std::string> DefaultRankSprites();

  void Init(std::string_view playerName, int score, bool isPlayer);

  void Fields(engine::FieldVisitor& f) override;
};

}  // namespace padvinder
