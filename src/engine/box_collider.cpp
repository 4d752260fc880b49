/*
 * Supplies a box collider's serialized size and its world-space collision shape, built from the
 * placement and scale passed in.
 */
#include "platform/box_collider.h"

#include <cmath>

#include "platform/fields.h"

namespace engine {

void BoxCollider::Fields(FieldVisitor& f) {
  Collider::Fields(f);
  f("Size", Size);
}

CollisionShape BoxCollider::MakeShape(Vector3 worldCenter, Quaternion rotation, Vector3 scale) const {
  CollisionShape shape;
  shape.ShapeKind = CollisionShape::Kind::Box;
  shape.Center = worldCenter;
  shape.Rotation = rotation;
  const Vector3 size = Vector3::Scale(scale, Size);
  // Half extents must not be negative, so a mirroring scale loses its sign: Size 3 at scale -2
  // gives 3.
  shape.HalfExtents = {std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
  return shape;
}

}  // namespace engine
