#pragma once

namespace engine {
class ComponentRegistry;
}

namespace padvinder {

// Registers the progression components that scene files may name: "DataManager", "LevelScore",
// "ScoreInfo".
void RegisterProgressionComponents(engine::ComponentRegistry& registry);

}  // namespace padvinder
