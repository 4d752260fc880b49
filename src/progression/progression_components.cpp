/*
 * Ties each component name that scenes use to its class; a changed string no longer matches scenes
 * that hold the old name.
 */
#include "progression/progression_components.h"

#include "platform/component_registry.h"
#include "progression/data_manager.h"
#include "progression/level_score.h"
#include "progression/score_info.h"

namespace padvinder {

void RegisterProgressionComponents(engine::ComponentRegistry& registry) {
  registry.Register<DataManager>("DataManager");
  registry.Register<LevelScore>("LevelScore");
  registry.Register<ScoreInfo>("ScoreInfo");
}

}  // namespace padvinder
