#pragma once
// Exact tests on collider shapes in world space: rays, closest points, overlaps. Touching counts
// as overlapping; a ray that starts inside a shape does not hit it.

#include <optional>

#include "platform/bounds.h"
#include "platform/collider.h"
#include "platform/ray.h"

namespace engine::shapes {

struct RayShapeHit {
  float Distance;
  Vector3 Normal;
};

[[nodiscard]] std::optional<RayShapeHit> Raycast(const CollisionShape& shape, const Ray& ray, float maxDistance);
[[nodiscard]] Bounds BoundsOf(const CollisionShape& shape);
[[nodiscard]] Vector3 ClosestPoint(const CollisionShape& shape, Vector3 point);
[[nodiscard]] bool OverlapsSphere(const CollisionShape& shape, Vector3 center, float radius);
[[nodiscard]] bool Overlap(const CollisionShape& a, const CollisionShape& b);

}  // namespace engine::shapes
