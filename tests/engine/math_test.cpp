/*
 * Checks vectors, quaternions, interpolation, curves and the random generator by themselves,
 * without a world. Expected values are worked out by hand and compared with a tolerance where
 * rounding matters, but exactly for map keys and repeated random sequences. The rotation tests
 * also fix the order of the axes and the direction of turning. No test depends on another.
 */
#include <gtest/gtest.h>

#include <unordered_map>

#include "platform/curve.h"
#include "platform/math.h"
#include "platform/random.h"

using engine::Quaternion;
using engine::Vector3;

TEST(Vector3Test, EqualityIsApproximateButKeysAreExact) {
  // A difference of a millionth still counts as equal; a thousandth does not.
  EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000001f));
  EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1, 2, 3.001f));

  std::unordered_map<Vector3, int, engine::Vector3KeyHash, engine::Vector3KeyEqual> map;
  // -0 and +0 have different bits, so the hash must bring them together as well as the comparison,
  // or the lookup would miss.
  map[Vector3(0.5f, 0, -0.0f)] = 7;
  EXPECT_EQ(map.count(Vector3(0.5f, 0.0f, 0.0f)), 1u) << "-0 and +0 are the same key";
  EXPECT_EQ(map.count(Vector3(0.5f, 0, 0.000001f)), 0u) << "keys compare exactly";
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
  const Quaternion q = Quaternion::Euler(90, 90, 0);
  // x first would send forward down, then y turns down into down: forward ends at -y.
  EXPECT_TRUE(q * Vector3::forward == Vector3(0, -1, 0)) << (q * Vector3::forward).x;
  const Quaternion z = Quaternion::Euler(0, 90, 90);
  // z turns right into up, then y leaves up alone.
  EXPECT_TRUE(z * Vector3::right == Vector3::up);
  EXPECT_TRUE(Quaternion::Euler(0, 90, 0) * Vector3::forward == Vector3::right);
}

TEST(QuaternionTest, EulerAnglesReadBackInZeroTo360) {
  // Angles come back within one turn: -10 reads as 350, and 450 as 450 - 360 = 90.
  const struct {
    Vector3 in, out;
  } cases[] = {
      {{10, 20, 30}, {10, 20, 30}},
      {{-10, -20, -30}, {350, 340, 330}},
      {{0, 450, 0}, {0, 90, 0}},
      {{45, 180, 0}, {45, 180, 0}},
  };
  for (const auto& c : cases) {
    const Vector3 e = Quaternion::Euler(c.in).EulerAngles();
    EXPECT_NEAR(e.x, c.out.x, 1e-3) << c.in.x << "," << c.in.y << "," << c.in.z;
    EXPECT_NEAR(e.y, c.out.y, 1e-3) << c.in.x << "," << c.in.y << "," << c.in.z;
    EXPECT_NEAR(e.z, c.out.z, 1e-3) << c.in.x << "," << c.in.y << "," << c.in.z;
  }
}

TEST(QuaternionTest, LookRotationFacesTheDirection) {
  // Straight up and straight down are parallel to the up axis, so that axis cannot settle the roll
  // there. (1, 1, 1) shows that the direction need not have length one.
  const Vector3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {0, 1, 0}, {0, -1, 0}};
  for (const Vector3 d : dirs) {
    const Quaternion q = Quaternion::LookRotation(d);
    EXPECT_TRUE(q * Vector3::forward == d.Normalized()) << d.x << "," << d.y << "," << d.z;
  }
}

TEST(MathfTest, AnglesAndInterpolation) {
  // The short way from 350 to 10 is +20, so halfway is 360, which is not wrapped to 0.
  EXPECT_FLOAT_EQ(engine::Mathf::LerpAngle(350, 10, 0.5f), 360);
  EXPECT_FLOAT_EQ(engine::Mathf::DeltaAngle(10, 350), -20);
  EXPECT_FLOAT_EQ(engine::Mathf::InverseLerp(2, 4, 3), 0.5f);
  // An empty range gives 0 instead of a division by zero.
  EXPECT_FLOAT_EQ(engine::Mathf::InverseLerp(2, 2, 3), 0);
  // A factor beyond 1 is held at 1.
  EXPECT_FLOAT_EQ(engine::Mathf::Lerp(0, 10, 2), 10);
  const Quaternion half = Quaternion::Slerp(Quaternion::identity, Quaternion::Euler(0, 90, 0), 0.5f);
  EXPECT_NEAR(half.EulerAngles().y, 45, 1e-3);
}

TEST(AnimationCurveTest, LinearAndEaseInOut) {
  const auto linear = engine::AnimationCurve::Linear(0, 0, 1, 1);
  const auto ease = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  // The eased value is 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625. Before the first key
  // and after the last the curve keeps its end value.
  const struct {
    float t, linear, ease;
  } cases[] = {{-1, 0, 0}, {0, 0, 0}, {0.25f, 0.25f, 0.15625f}, {0.5f, 0.5f, 0.5f}, {1, 1, 1}, {2, 1, 1}};
  for (const auto& c : cases) {
    EXPECT_NEAR(linear.Evaluate(c.t), c.linear, 1e-6) << c.t;
    EXPECT_NEAR(ease.Evaluate(c.t), c.ease, 1e-6) << c.t;
  }
  EXPECT_FLOAT_EQ(engine::AnimationCurve::Linear(0, 0, 2.5f, 1).LastKeyTime(), 2.5f);
  EXPECT_FLOAT_EQ(engine::AnimationCurve().Evaluate(0.3f), 0);
}

TEST(RandomTest, SameSeedSameSequence) {
  // Both generators must be asked for the same ranges in the same order to stay in step.
  engine::Random a(42), b(42);
  for (int i = 0; i < 100; ++i) {
    const float v = a.Range(-1.0f, 1.0f);
    EXPECT_EQ(v, b.Range(-1.0f, 1.0f));
    EXPECT_GE(v, -1.0f);
    EXPECT_LE(v, 1.0f);
    const int k = a.Range(3, 7);
    EXPECT_EQ(k, b.Range(3, 7));
    EXPECT_GE(k, 3);
    // Whole numbers leave out the upper end, so this range gives 3 to 6, while the check for
    // floats admits both ends.
    EXPECT_LT(k, 7);
  }
}
