#include "menus/trophy_info_components.h"

#include "platform/component_registry.h"

namespace padvinder {

void RegisterTrophyInfoComponents(engine::ComponentRegistry& /*registry*/) {}

}  // namespace padvinder
