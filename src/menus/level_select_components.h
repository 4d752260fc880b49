#pragma once

namespace engine {
class ComponentRegistry;
}

namespace padvinder {

// Registers the components of the area scenes' level selection that scene files may name.
void RegisterLevelSelectComponents(engine::ComponentRegistry& registry);

}  // namespace padvinder
