/*
 * Turns a capsule's fields into a world-space shape: a centre, an axis, a radius and half the
 * segment between the cap centres.
 */
#include "platform/capsule_collider.h"

#include <cmath>

namespace engine {

void CapsuleCollider::Fields(FieldVisitor& f) {
  Collider::Fields(f);
  f("Radius", Radius);
  f("Height", Height);
  f("Direction", Direction);
}

CollisionShape CapsuleCollider::MakeShape(Vector3 worldCenter, Quaternion rotation, Vector3 scale) const {
  // An out-of-range value from a scene file is taken as the nearest axis.
  const int along = Mathf::Clamp(static_cast<int>(Direction), 0, 2);
  const Vector3 axes[3] = {Vector3::right, Vector3::up, Vector3::forward};
  CollisionShape shape;
  shape.ShapeKind = CollisionShape::Kind::Capsule;
  shape.Center = worldCenter;
  shape.Axis = rotation * axes[along];
  // The larger scale of the two axes across the capsule sets the radius, as its cross-section has
  // to stay round.
  shape.Radius = std::fabs(Radius) * std::fmax(scale[(along + 1) % 3], scale[(along + 2) % 3]);
  // Height includes both caps: at scale 1, height 2 and radius 0.5 give 0.5. A height under twice
  // the radius gives 0, a sphere.
  shape.HalfSegment = std::fmax(0.0f, std::fabs(Height) * scale[along] * 0.5f - shape.Radius);
  return shape;
}

}  // namespace engine
