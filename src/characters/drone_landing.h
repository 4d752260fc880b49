#pragma once
// Where the drone goes beside the avatar without hiding it: a floor neighbour of the avatar's
// point that does not stand between the camera and the avatar, close to it on screen.

#include "platform/math.h"

namespace engine {
class Camera;
}  // namespace engine

namespace padvinder {

class NavManager;

// How near (world units, at the avatar, across the view) a neighbour in front of the avatar may
// come to it on screen before it counts as hiding it.
inline constexpr float DroneClearance = 0.4f;
// The drone and the avatar are seen this far above their points.
inline constexpr float DroneSightHeight = 0.3f;

// The navigator's walkable neighbour of grid position `pos` (GetWalkableNeighbour, grid
// positions) when `camera` is null or that neighbour leaves the avatar in sight; else the first
// floor neighbour that does, else the one farthest from the avatar on screen. `pos` itself when
// the point has no floor neighbour.
[[nodiscard]] engine::Vector3 DroneLanding(const NavManager& nav, engine::Vector3 pos, const engine::Camera* camera);

}  // namespace padvinder
