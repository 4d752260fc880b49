#pragma once

namespace engine {
class ComponentRegistry;
}

namespace padvinder {

// Registers the level scene's components that scene files and templates may name: the game
// controller, player input, the sound players, the target indicator, the in-level menu, the
// victory screen, the stand-in level list and the last level's end cinematic.
void RegisterLevelComponents(engine::ComponentRegistry& registry);

}  // namespace padvinder
