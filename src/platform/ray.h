#pragma once
// A half-line from an origin along a unit direction, as ray casts and cameras use it.

#include "platform/math.h"

namespace engine {

struct Ray {
  Vector3 Origin;
  Vector3 Direction = Vector3::forward;

  Ray() = default;
  // The direction is normalised; a zero direction stays zero and meets nothing.
  Ray(Vector3 origin, Vector3 direction) : Origin(origin), Direction(direction.Normalized()) {}

  [[nodiscard]] Vector3 GetPoint(float distance) const { return Origin + Direction * distance; }
};

}  // namespace engine
