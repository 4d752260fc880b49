/*
 * Ties each component class to the name string it is registered under, both in one call.
 */
#include "grid/grid_components.h"

#include "grid/level_manager.h"
#include "grid/nav_manager.h"
#include "platform/component_registry.h"

namespace padvinder {

void RegisterGridComponents(engine::ComponentRegistry& registry) {
  registry.Register<LevelManager>("LevelManager");
  registry.Register<NavManager>("NavManager");
}

}  // namespace padvinder
