#pragma once
// The printed size of a level's image target, told to the AR kit (GameController's marker resize).

#include "platform/math.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace padvinder {

// Gives the image target (an object named as its target in the data set) the size `size` in
// scene units: in the kit's active data set that holds it, and on the object's scale
// (size.x, 1, size.y). A target that already has that scale is left alone.
void ResizeMarker(engine::World& world, engine::GameObject& imageTarget, engine::Vector2 size);

}  // namespace padvinder
