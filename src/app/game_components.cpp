#include "app/game_components.h"

#include "level_objects/level_object_components.h"
#include "platform/component_registry.h"

namespace padvinder {

void RegisterGameComponents(engine::ComponentRegistry& registry) { RegisterLevelObjectComponents(registry); }

}  // namespace padvinder
