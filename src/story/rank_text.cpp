/*
 * Turns the player's rank number into the text shown for it.
 */
#include "story/rank_text.h"

#include "grid/helper.h"
#include "platform/math.h"
#include "progression/data_manager.h"

namespace padvinder {

std::string RankName(const DataManager& data) {
  using Rank = PlayerDataSerializable::PlayerRank;
  // The rank indexes the name table, so a negative one shows the first name and one past the end
  // the last.
  const int rank = engine::Mathf::Clamp(data.GetPlayerRank(), 0, PlayerDataSerializable::RankCount - 1);
  return Helper::AddSpacesToSentence(engine::EnumNames<Rank>::Names[rank]);
}

}  // namespace padvinder
