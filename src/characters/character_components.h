#pragma once

namespace engine {
class ComponentRegistry;
}

namespace padvinder {

// Registers the characters' components that scene files and templates may name: "EnemyAgent",
// "EnemyAI", "DroneAgent", "DroneAI", "ViewCone".
void RegisterCharacterComponents(engine::ComponentRegistry& registry);

}  // namespace padvinder
