#pragma once
// Colliders: the shapes that ray casts, sphere overlaps and trigger volumes see. A collider takes
// part while it is active and enabled. A trigger collider reports what enters it (see
// PhysicsWorld); ray casts hit triggers too unless asked not to.
//
// Shapes follow the object's world placement: position, rotation and the lossy scale (a box
// scales per axis, a sphere by its largest axis, a capsule's length by its own axis and its
// radius by the largest of the other two).

#include <optional>

#include "platform/bounds.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/ray.h"
#include "platform/raycast_hit.h"

namespace engine {

class RigidBody;

// A collider's shape in world space.
struct CollisionShape {
  enum class Kind { Box, Sphere, Capsule };
  Kind ShapeKind = Kind::Sphere;
  Vector3 Center;
  Quaternion Rotation;         // boxes
  Vector3 HalfExtents;         // boxes
  Vector3 Axis = Vector3::up;  // capsules: unit direction of the segment between the caps
  float HalfSegment = 0;       // capsules: from the centre to each cap's centre
  float Radius = 0;            // spheres and capsules
};

class Collider : public Component {
 public:
  bool IsTrigger = false;
  // Centre of the shape in the object's local space.
  Vector3 Center;

  // The shape where the object stands now.
  [[nodiscard]] CollisionShape Shape() const;
  [[nodiscard]] Bounds GetBounds() const;
  // This collider alone against the ray (layers and the trigger flag play no part); a ray that
  // starts inside the shape does not hit it.
  [[nodiscard]] std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const;
  // The point of the shape nearest to `point`; the point itself when it lies inside.
  [[nodiscard]] Vector3 ClosestPoint(Vector3 point) const;
  // The active rigid body on this object or the nearest one above it; it moves this collider.
  [[nodiscard]] RigidBody* AttachedRigidBody() const;

  void Fields(FieldVisitor& f) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // The shape for a world centre, rotation and lossy scale of the object.
  [[nodiscard]] virtual CollisionShape MakeShape(Vector3 worldCenter, Quaternion rotation, Vector3 scale) const = 0;
};

}  // namespace engine
