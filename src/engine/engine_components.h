#pragma once

namespace engine {

class ComponentRegistry;

// Registers the engine's own components (colliders, cameras, renderers, animators, audio
// sources, UI, constraints) so that every scene file and template may name them.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
