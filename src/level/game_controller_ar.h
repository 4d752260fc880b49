#pragma once
// The AR view's one switch, beside the level controller's AR mode (game_controller_ar.cpp): the
// kit and the AR camera one way, the ordinary camera the other, and what the player is told when
// the view cannot switch.

#include "platform/world.h"

namespace padvinder {

// Logged when a tracker runs but the scene has no AR camera to show it with.
inline constexpr const char* NoARCamera = "[AR] This scene has no AR camera: the level stays in the ordinary view";

// Whether the level controller of the scene can switch to AR: a tracker and an AR camera.
[[nodiscard]] bool CanSwitchARView(engine::World& world);

// Flips the kit, the AR camera, the ordinary camera (the other way) and the scene fog (with the
// ordinary camera); nothing, with a warning, where CanSwitchARView does not hold. The level
// controller's SwitchAR does this and the level's own part of the switch.
void FlipARView(engine::World& world);

}  // namespace padvinder
