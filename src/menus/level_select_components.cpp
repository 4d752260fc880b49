/*
 * Ties each component class of the level selection to the string it is registered under; a new
 * component of this group needs its own line here, and a changed string must be changed in the
 * scene files too.
 */
#include "menus/level_select_components.h"

#include "menus/level_select_virtual_button.h"
#include "menus/level_selection.h"
#include "menus/level_selection_manager.h"
#include "menus/player_level_selection.h"
#include "platform/component_registry.h"

namespace padvinder {

void RegisterLevelSelectComponents(engine::ComponentRegistry& registry) {
  registry.Register<LevelSelectionManager>("LevelSelectionManager");
  registry.Register<LevelSelection>("LevelSelection");
  registry.Register<PlayerLevelSelection>("PlayerLevelSelection");
  registry.Register<LevelSelectVirtualButton>("LevelSelectVirtualButton");
}

}  // namespace padvinder
