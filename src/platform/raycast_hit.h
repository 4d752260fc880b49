#pragma once
// Where a ray met a collider.

#include "platform/math.h"

namespace engine {

class Collider;
class GameObject;
class Transform;

struct RaycastHit {
  Vector3 Point;
  // Unit normal of the surface at Point, facing the ray.
  Vector3 Normal;
  // From the ray's origin to Point.
  float Distance = 0;
  Collider* HitCollider = nullptr;

  [[nodiscard]] GameObject& Object() const;
  [[nodiscard]] Transform& HitTransform() const;
};

}  // namespace engine
