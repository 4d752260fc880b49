#pragma once
// The AR camera's follow step, for every scene that stands on the printed target (the levels and
// the area scenes): the camera put where the real camera is, seen from the target's object.

namespace engine {
class ArTracker;
class Camera;
class Transform;
}  // namespace engine

namespace padvinder {

// Puts `camera` where the real camera is, seen from `target` (the target's object): its position
// plus the tracked camera position turned by the target's parent (the target's own turn is left
// out, so that a level turns on the paper), the camera's turn, and the camera's vertical field of
// view. The pose comes in the units of the target's size as the tracker holds it; `scale` turns
// them into scene units (1 where the marker resize gave the tracker the scene's size).
void FollowTrackedPose(const engine::ArTracker& tracker, engine::Camera& camera, const engine::Transform& target,
                       float scale = 1);

}  // namespace padvinder
