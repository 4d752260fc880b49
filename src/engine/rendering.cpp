/*
 * Registers the camera, mesh renderer, light, particle system and scene render settings types with
 * the given component registry, each under a string equal to its class name.
 */
#include "platform/rendering.h"

#include "platform/camera.h"
#include "platform/component_registry.h"
#include "platform/light.h"
#include "platform/mesh_renderer.h"
#include "platform/particle_system.h"
#include "platform/scene_render_settings.h"

namespace engine {

void RegisterRenderComponents(ComponentRegistry& registry) {
  registry.Register<Camera>("Camera");
  registry.Register<MeshRenderer>("MeshRenderer");
  registry.Register<Light>("Light");
  registry.Register<ParticleSystem>("ParticleSystem");
  registry.Register<SceneRenderSettings>("SceneRenderSettings");
}

}  // namespace engine
