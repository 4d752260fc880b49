#pragma once
// The components of what is drawn that scene files may name: Camera, MeshRenderer, Light,
// ParticleSystem, SceneRenderSettings.

namespace engine {

class ComponentRegistry;

void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
