#pragma once

namespace engine {
class ComponentRegistry;
}

namespace padvinder {

// Registers the level scene's components that scene files and templates may name: the game
// controller, player input, the sound players, the target indicator, the in-level menu, the
// victory screen and the last level's end cinematic.
void RegisterLevelComponents(engine::ComponentRegistry& registry);

}  // namespace padvinder
