#pragma once
// A transform's world placement worked out in one walk down from its root, with the same lossy
// rules as Transform (Position, Rotation, LossyScale) but without their repeated walks up.

#include "platform/math.h"

namespace engine {

class Transform;

struct WorldPose {
  Vector3 Position;
  Quaternion Rotation;
  Vector3 Scale = Vector3::one;

  [[nodiscard]] Vector3 TransformPoint(Vector3 local) const {
    return Position + Rotation * Vector3::Scale(Scale, local);
  }
  [[nodiscard]] static WorldPose Of(const Transform& transform);
};

}  // namespace engine
