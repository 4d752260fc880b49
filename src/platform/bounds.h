#pragma once
// An axis-aligned box in world space: what a collider covers, for broad tests and drawing.

#include <cmath>

#include "platform/math.h"

namespace engine {

struct Bounds {
  Vector3 Min;
  Vector3 Max;

  [[nodiscard]] static Bounds FromCenterExtents(Vector3 center, Vector3 extents) {
    return {center - extents, center + extents};
  }
  [[nodiscard]] Vector3 Center() const { return (Min + Max) * 0.5f; }
  // Half the size along each axis.
  [[nodiscard]] Vector3 Extents() const { return (Max - Min) * 0.5f; }
  [[nodiscard]] Vector3 Size() const { return Max - Min; }
  [[nodiscard]] bool Contains(Vector3 p) const {
    return p.x >= Min.x && p.x <= Max.x && p.y >= Min.y && p.y <= Max.y && p.z >= Min.z && p.z <= Max.z;
  }
  // Touching boxes intersect.
  [[nodiscard]] bool Intersects(const Bounds& o) const {
    return Min.x <= o.Max.x && Max.x >= o.Min.x && Min.y <= o.Max.y && Max.y >= o.Min.y && Min.z <= o.Max.z &&
           Max.z >= o.Min.z;
  }
  void Encapsulate(const Bounds& o) {
    Min = {std::fmin(Min.x, o.Min.x), std::fmin(Min.y, o.Min.y), std::fmin(Min.z, o.Min.z)};
    Max = {std::fmax(Max.x, o.Max.x), std::fmax(Max.y, o.Max.y), std::fmax(Max.z, o.Max.z)};
  }
};

}  // namespace engine
