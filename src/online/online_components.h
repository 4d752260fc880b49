#pragma once

namespace engine {
class ComponentRegistry;
}

namespace padvinder {

// Registers the online components that scene files may name: "ZorvanExample".
void RegisterOnlineComponents(engine::ComponentRegistry& registry);

}  // namespace padvinder
