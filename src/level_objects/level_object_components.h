#pragma once

namespace engine {
class ComponentRegistry;
}

namespace padvinder {

// Registers the level objects that scene files and templates may name: "ActionableBehavior",
// "Collectible", "RayCaster".
void RegisterLevelObjectComponents(engine::ComponentRegistry& registry);

}  // namespace padvinder
