/*
 * Gives gtest assertions a per-axis closeness check whose failure message prints both vectors and
 * the tolerance.
 */
#pragma once
// Approximate comparison of vectors for the physics, constraint, camera and particle tests.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/math.h"

namespace engine_test {

inline testing::AssertionResult Near(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-4f) {
  // The bound is inclusive and applies to each axis alone, so a diagonal error can be longer than
  // tolerance; a NaN component fails its comparison.
  if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
      std::fabs(actual.z - expected.z) <= tolerance) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within "
                                     << tolerance << " of (" << expected.x << ", " << expected.y << ", " << expected.z
                                     << ")";
}

}  // namespace engine_test
