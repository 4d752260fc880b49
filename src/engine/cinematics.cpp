/*
 * Registers the timeline, virtual camera, camera brain and dolly components with the registry,
 * each under a fixed name.
 */
#include "platform/cinematics.h"

#include "platform/camera_brain.h"
#include "platform/component_registry.h"
#include "platform/dolly_cart.h"
#include "platform/dolly_track.h"
#include "platform/timeline_player.h"
#include "platform/virtual_camera.h"

namespace engine {

// Scene files refer to components by these strings, so renaming one breaks files that use the old
// name.
void RegisterCinematicComponents(ComponentRegistry& registry) {
  registry.Register<TimelinePlayer>("TimelinePlayer");
  registry.Register<VirtualCamera>("VirtualCamera");
  registry.Register<CameraBrain>("CameraBrain");
  registry.Register<DollyTrack>("DollyTrack");
  registry.Register<DollyCart>("DollyCart");
}

}  // namespace engine
