#pragma once

namespace engine {
class ComponentRegistry;
}

namespace padvinder {

// Registers the online components that scene files may name: "ZorvanExample", "ZorvanApi",
// "WebRequestHelper", "Scoreboard".
void RegisterOnlineComponents(engine::ComponentRegistry& registry);

}  // namespace padvinder
