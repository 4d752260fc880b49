#pragma once

namespace engine {
class ComponentRegistry;
}

namespace padvinder {

// Registers the components of the trophy room and the info screen that scene files may name.
void RegisterTrophyInfoComponents(engine::ComponentRegistry& registry);

}  // namespace padvinder
