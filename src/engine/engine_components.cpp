/*
 * Gathers the registration functions of the engine's component groups into a single call on one
 * registry.
 */
#include "engine/engine_components.h"

#include "platform/animator.h"
#include "platform/audio_source.h"
#include "platform/cinematics.h"
#include "platform/constraints.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/ui/ui_components.h"

namespace engine {

// A new group of components needs its own call here before scene files can name its members
// through this registry.
void RegisterEngineComponents(ComponentRegistry& registry) {
  RegisterPhysicsComponents(registry);
  RegisterConstraintComponents(registry);
  RegisterRenderComponents(registry);
  RegisterAnimationComponents(registry);
  RegisterAudioComponents(registry);
  RegisterUiComponents(registry);
  RegisterCinematicComponents(registry);
}

}  // namespace engine
