#pragma once

namespace engine {
class World;
}

namespace padvinder {

// Registers every component and state-behaviour type that scene files, templates and animation
// controllers may name.
void RegisterGameComponents(engine::World& world);

}  // namespace padvinder
