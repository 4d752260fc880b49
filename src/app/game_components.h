#pragma once

namespace engine {
class ComponentRegistry;
}

namespace padvinder {

// Registers every component type that scene files and templates may name.
void RegisterGameComponents(engine::ComponentRegistry& registry);

}  // namespace padvinder
