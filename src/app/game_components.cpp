#include "app/game_components.h"

#include "platform/component_registry.h"

namespace padvinder {

void RegisterGameComponents(engine::ComponentRegistry& /*registry*/) {}

}  // namespace padvinder
