#pragma once

namespace engine {
class ComponentRegistry;
}

namespace padvinder {

// Registers the level root's components that scene files may name: "LevelManager", "NavManager".
void RegisterGridComponents(engine::ComponentRegistry& registry);

}  // namespace padvinder
