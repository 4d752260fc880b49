// Where the shadow map's moving casters draw: the texels copied back from the kept map the next
// frame. Too small a rectangle leaves a ghost of last frame's shadow behind a walker.

#include <gtest/gtest.h>

#include "backends/sdl/shadow_map.h"

namespace {

using engine::Matrix4x4;
using engine::Vector3;
using engine::sdl::ShadowMap;
using Texels = ShadowMap::Texels;

bool Same(const Texels& a, const Texels& b) { return a.X0 == b.X0 && a.Y0 == b.Y0 && a.X1 == b.X1 && a.Y1 == b.Y1; }

// A map that sees x and y from -10 to 10 across its 1024 texels.
TEST(ShadowMapTexels, ACasterCoversItsSphereAndAMarginInsideTheMap) {
  const Matrix4x4 view = Matrix4x4::Scale({0.1f, 0.1f, 0.1f});
  const float perTexel = 20.0f / ShadowMap::Size;
  const struct {
    Vector3 Centre;
    float Reach;
    Texels Covered;
  } cases[] = {
      // 1 unit is 51.2 texels; 2 more for the filter.
      {{0, 0, 0}, 1, {458, 458, 566, 566}},
      {{5, -5, 3}, 0.5f, {740, 228, 796, 284}},   // depth does not matter
      {{9.9f, -9.9f, 0}, 1, {965, 0, 1024, 59}},  // cut at the map's edge
      {{30, 0, 0}, 1, {1024, 458, 1024, 566}},    // outside: nothing
  };
  for (const auto& c : cases) {
    const Texels t = ShadowMap::Covered(view, perTexel, c.Centre, c.Reach);
    EXPECT_TRUE(Same(t, c.Covered)) << c.Centre.x << "," << c.Centre.y << ": " << t.X0 << " " << t.Y0 << " " << t.X1
                                    << " " << t.Y1;
  }
  EXPECT_TRUE(ShadowMap::Covered(view, perTexel, {30, 0, 0}, 1).Empty());
}

TEST(ShadowMapTexels, JoinedHoldsBothAndAnEmptyOneAddsNothing) {
  const Texels a{10, 20, 30, 40}, b{25, 5, 60, 35}, none{};
  EXPECT_TRUE(Same(a.Joined(b), {10, 5, 60, 40}));
  EXPECT_TRUE(Same(b.Joined(a), {10, 5, 60, 40}));
  EXPECT_TRUE(Same(a.Joined(none), a));
  EXPECT_TRUE(Same(none.Joined(a), a));
  EXPECT_TRUE(none.Empty());
  EXPECT_FALSE(a.Empty());
}

}  // namespace
