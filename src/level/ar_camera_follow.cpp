/*
 * Places the camera from the tracker's pose relative to a target, carried into the frame of the
 * target's parent.
 */
#include "level/ar_camera_follow.h"

#include "platform/ar_tracker.h"
#include "platform/camera.h"
#include "platform/transform.h"

namespace padvinder {

void FollowTrackedPose(const engine::ArTracker& tracker, engine::Camera& camera, const engine::Transform& target,
                       float scale) {
  const engine::Quaternion paper =
      target.Parent() != nullptr ? target.Parent()->Rotation() : engine::Quaternion::identity;
  camera.GetTransform().SetPosition(target.Position() + paper * (tracker.CameraPositionOnTarget() * scale));
  // The parent's rotation stands on the left so that it is applied after the tracked one.
  camera.GetTransform().SetRotation(paper * tracker.CameraRotationOnTarget());
  camera.FieldOfView = tracker.FieldOfView(camera.Aspect());
}

}  // namespace padvinder
