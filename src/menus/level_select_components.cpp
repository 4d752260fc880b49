#include "menus/level_select_components.h"

#include "platform/component_registry.h"

namespace padvinder {

void RegisterLevelSelectComponents(engine::ComponentRegistry& /*registry*/) {}

}  // namespace padvinder
