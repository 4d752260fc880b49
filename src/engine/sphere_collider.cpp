/*
 * Describes a sphere collider's field and builds its world-space shape.
 */
#include "platform/sphere_collider.h"

#include <cmath>

#include "platform/fields.h"

namespace engine {

void SphereCollider::Fields(FieldVisitor& f) {
  Collider::Fields(f);
  f("Radius", Radius);
}

CollisionShape SphereCollider::MakeShape(Vector3 worldCenter, Quaternion /*rotation*/, Vector3 scale) const {
  CollisionShape shape;
  shape.ShapeKind = CollisionShape::Kind::Sphere;
  shape.Center = worldCenter;
  // The largest axis decides, as the shape stays round: radius 0.5 at scale (1, 3, 2) becomes 1.5.
  shape.Radius = std::fabs(Radius) * std::fmax(scale.x, std::fmax(scale.y, scale.z));
  return shape;
}

}  // namespace engine
