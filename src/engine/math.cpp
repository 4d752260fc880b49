/*
 * Implements the vector, quaternion and colour arithmetic of the engine, with x right, y up and z
 * forward, and angles passed in and out in degrees. Degenerate input yields a fixed fallback
 * instead of NaN: vectors too short to normalize become zero, and the rotation builders test for
 * that zero and return identity. Rotations are unit quaternions, and a product applies its
 * right-hand factor first. LookRotation goes through an orthonormal basis and FromBasis, while
 * RotateTowards combines Angle and Slerp.
 */
#include "platform/math.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace engine {

const Vector2 Vector2::zero{0, 0};
const Vector2 Vector2::one{1, 1};

const Vector3 Vector3::zero{0, 0, 0};
const Vector3 Vector3::one{1, 1, 1};
const Vector3 Vector3::up{0, 1, 0};
const Vector3 Vector3::down{0, -1, 0};
const Vector3 Vector3::left{-1, 0, 0};
const Vector3 Vector3::right{1, 0, 0};
const Vector3 Vector3::forward{0, 0, 1};
const Vector3 Vector3::back{0, 0, -1};

const Quaternion Quaternion::identity{0, 0, 0, 1};

const Color Color::white{1, 1, 1, 1};
const Color Color::black{0, 0, 0, 1};
const Color Color::clear{0, 0, 0, 0};
const Color Color::red{1, 0, 0, 1};
const Color Color::green{0, 1, 0, 1};
const Color Color::blue{0, 0, 1, 1};
const Color Color::yellow{1, 0.92f, 0.016f, 1};
const Color Color::gray{0.5f, 0.5f, 0.5f, 1};

Vector2 Vector2::Normalized() const {
  const float m = Magnitude();
  return m > 1e-5f ? *this / m : zero;
}

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
  t = Mathf::Clamp01(t);
  return a + (b - a) * t;
}

Vector3 Vector3::Normalized() const {
  const float m = Magnitude();
  // Callers such as AngleAxis and LookRotation detect a missing direction by comparing this result
  // with zero, so the fallback must stay exactly zero.
  return m > 1e-5f ? *this / m : zero;
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

// Turns the direction along the arc and blends the length separately. From (1, 0, 0) to (0, 0, 3)
// at t = 0.5 the direction is 45 degrees between them and the length 2, giving about (1.41, 0,
// 1.41).
Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
  t = Mathf::Clamp01(t);
  const float ma = a.Magnitude();
  const float mb = b.Magnitude();
  if (ma < 1e-6f || mb < 1e-6f) return Lerp(a, b, t);
  const Vector3 da = a / ma;
  const Vector3 db = b / mb;
  // Rounding can push the dot product of unit vectors just past 1, where acos returns NaN.
  const float dot = Mathf::Clamp(Dot(da, db), -1.0f, 1.0f);
  const float theta = std::acos(dot) * t;
  // What remains of db after removing its part along da is perpendicular to da, so the two span
  // the plane of the arc.
  Vector3 relative = db - da * dot;
  if (relative.SqrMagnitude() < 1e-12f) return Lerp(a, b, t);  // parallel or opposite: no unique arc
  relative = relative.Normalized();
  const Vector3 dir = da * std::cos(theta) + relative * std::sin(theta);
  return dir * Mathf::LerpUnclamped(ma, mb, t);
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
  const Vector3 delta = target - current;
  const float dist = delta.Magnitude();
  // The zero test matters when maxDistance is negative: it prevents a division by zero. Otherwise
  // a negative distance moves away from the target.
  if (dist <= maxDistance || dist == 0.0f) return target;
  return current + delta / dist * maxDistance;
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 n) {
  const float sqr = Dot(n, n);
  if (sqr < Mathf::Epsilon) return v;
  // Dividing by the squared length means n need not be a unit vector: v = (1, 2, 3) with n = (0,
  // 2, 0) removes n * (4 / 4) and leaves (1, 0, 3).
  return v - n * (Dot(v, n) / sqr);
}

float Vector3::Angle(Vector3 from, Vector3 to) {
  const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  if (denominator < 1e-15f) return 0.0f;
  const float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(dot) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  const float angle = Angle(from, to);
  // The cross product gives the sense of the turn: forward to right about up is +90, right to
  // forward is -90.
  return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

std::size_t Vector3KeyHash::operator()(Vector3 v) const {
  // Adding +0 turns -0 into +0, so both hash alike as they compare alike.
  const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f + 0.0f); };
  std::uint64_t h = bits(v.x);
  h = h * 0x9E3779B97F4A7C15ull ^ bits(v.y);
  h = h * 0x9E3779B97F4A7C15ull ^ bits(v.z);
  // Folds high bits into the low ones before the last multiply, so that all three components
  // influence the result.
  h ^= h >> 29;
  return static_cast<std::size_t>(h * 0xBF58476D1CE4E5B9ull);
}

// Hamilton product. The order matters: (a * b) * v equals a * (b * v), so b turns the vector
// first.
Quaternion operator*(Quaternion a, Quaternion b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 operator*(Quaternion q, Vector3 v) {
  // v' = v + 2w(u x v) + 2(u x (u x v)) with u the vector part.
  const Vector3 u{q.x, q.y, q.z};
  // Sharing t = 2(u x v) between both terms saves building a matrix. The formula is a pure
  // rotation only when q has unit length.
  const Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * q.w + Vector3::Cross(u, t);
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
  const Vector3 n = axis.Normalized();
  if (n.SqrMagnitude() == 0.0f) return identity;
  // A quaternion stores half the angle: 90 degrees about up gives (0, 0.707, 0, 0.707), which
  // turns forward into right.
  const float half = deg * Mathf::Deg2Rad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  // Read from the right: the z turn comes first, then x, then y. EulerAngles takes this same order
  // apart, so the two must change together.
  return AngleAxis(yDeg, Vector3::up) * AngleAxis(xDeg, Vector3::right) * AngleAxis(zDeg, Vector3::forward);
}

namespace {

// Expects perpendicular unit columns. Each branch solves first for a component that is well away
// from zero and divides by four times it, which keeps the other three accurate. A half turn about
// up has trace -1 and y.y = 1, so the third branch runs with s = 4 and yields (0, 1, 0, 0).
Quaternion FromBasis(Vector3 x, Vector3 y, Vector3 z) {
  // Columns x, y, z of a rotation matrix.
  const float trace = x.x + y.y + z.z;
  Quaternion q;
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(y.z - z.y) / s, (z.x - x.z) / s, (x.y - y.x) / s, 0.25f * s};
  } else if (x.x > y.y && x.x > z.z) {
    const float s = std::sqrt(1.0f + x.x - y.y - z.z) * 2.0f;
    q = {0.25f * s, (y.x + x.y) / s, (z.x + x.z) / s, (y.z - z.y) / s};
  } else if (y.y > z.z) {
    const float s = std::sqrt(1.0f + y.y - x.x - z.z) * 2.0f;
    q = {(y.x + x.y) / s, 0.25f * s, (z.y + y.z) / s, (z.x - x.z) / s};
  } else {
    const float s = std::sqrt(1.0f + z.z - x.x - y.y) * 2.0f;
    q = {(z.x + x.z) / s, (z.y + y.z) / s, 0.25f * s, (x.y - y.x) / s};
  }
  return q.Normalized();
}

// Maps an angle into 0 up to but not including 360, so -30 becomes 330.
float WrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d < 0.0f) d += 360.0f;
  // A tiny negative remainder plus 360 rounds to exactly 360 in float, which has to become 0.
  if (d >= 360.0f) d -= 360.0f;
  return d;
}

}  // namespace

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 z = forward.Normalized();
  if (z.SqrMagnitude() == 0.0f) return identity;
  // Also comes out zero when up itself is zero, so that case takes the fallback below too.
  Vector3 x = Vector3::Cross(up, z);
  if (x.SqrMagnitude() < 1e-12f) {
    // Up is parallel to forward: any perpendicular will do, keep it stable.
    x = Vector3::Cross(std::fabs(z.y) < 0.99f ? Vector3::up : Vector3::forward, z);
  }
  x = x.Normalized();
  // Up is just a hint; recomputing y from z and x makes the basis perpendicular even when up leans
  // towards forward.
  const Vector3 y = Vector3::Cross(z, x);
  return FromBasis(x, y, z);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  const Vector3 a = from.Normalized();
  const Vector3 b = to.Normalized();
  const float dot = Vector3::Dot(a, b);
  if (dot > 1.0f - 1e-6f) return identity;
  // For opposite directions the cross product and 1 + dot both vanish, so a half turn about some
  // axis perpendicular to a is used. The second try covers a lying along right.
  if (dot < -1.0f + 1e-6f) {
    Vector3 axis = Vector3::Cross(Vector3::right, a);
    if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up, a);
    return AngleAxis(180.0f, axis);
  }
  const Vector3 c = Vector3::Cross(a, b);
  // The cross product has length sin and the last term is 1 + cos, which after normalizing are the
  // sine and cosine of half the angle. At 90 degrees both are 1 and become 0.707. A zero input
  // vector ends as identity here.
  return Quaternion{c.x, c.y, c.z, 1.0f + dot}.Normalized();
}

Quaternion Quaternion::Normalized() const {
  const float m = std::sqrt(Dot(*this, *this));
  if (m < Mathf::Epsilon) return identity;
  return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  // q and -q are the same rotation; flipping the sign when the dot product is negative takes the
  // shorter way round.
  if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
      .Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  float dot = Dot(a, b);
  if (dot < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    dot = -dot;
  }
  // Near-equal rotations make sin(theta) close to zero, and it is a divisor below; over so small
  // an arc the normalized Lerp is practically the same.
  if (dot > 0.9995f) return Lerp(a, b, t);
  const float theta = std::acos(dot);
  const float sa = std::sin((1.0f - t) * theta) / std::sin(theta);
  const float sb = std::sin(t * theta) / std::sin(theta);
  return Quaternion{a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb}.Normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  const float dot = std::fmin(std::fabs(Dot(a, b)), 1.0f);
  // Gaps below about 0.16 degrees count as zero, which lets RotateTowards finish exactly on its
  // target.
  return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // With a gap of 90 and a limit of 30, t is 1/3. Slerp clamps t, so a negative limit stays at the
  // start rather than turning away.
  return Slerp(from, to, std::fmin(1.0f, maxDegrees / angle));
}

// Undoes Euler for a unit quaternion. asin limits x to -90..90 before wrapping, so x comes back in
// 0..90 or from 270 up, and a rotation built from other angles may return as a different but equal
// triple.
Vector3 Quaternion::EulerAngles() const {
  // Matrix entries of R = Ry * Rx * Rz that isolate each angle.
  const float r12 = 2.0f * (y * z - w * x);
  const float sx = Mathf::Clamp(-r12, -1.0f, 1.0f);
  const float ex = std::asin(sx);
  float ey, ez;
  if (std::fabs(sx) < 0.99999f) {
    const float r02 = 2.0f * (x * z + w * y);
    const float r22 = 1.0f - 2.0f * (x * x + y * y);
    const float r10 = 2.0f * (x * y + w * z);
    const float r11 = 1.0f - 2.0f * (x * x + z * z);
    ey = std::atan2(r02, r22);
    ez = std::atan2(r10, r11);
  } else {
    // Gimbal lock: put the whole turn into y.
    const float r20 = 2.0f * (x * z - w * y);
    const float r00 = 1.0f - 2.0f * (y * y + z * z);
    ey = std::atan2(-r20, r00);
    ez = 0.0f;
  }
  return {WrapDegrees(ex * Mathf::Rad2Deg), WrapDegrees(ey * Mathf::Rad2Deg), WrapDegrees(ez * Mathf::Rad2Deg)};
}

Color Color::Lerp(Color x, Color y, float t) {
  t = Mathf::Clamp01(t);
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

// Accepts #RRGGBB or #RRGGBBAA in either letter case. "#FF8000" gives 1, 128 / 255 = 0.502, 0 and
// alpha 1. On failure out is left untouched.
bool Color::FromHex(const char* text, Color& out) {
  if (text == nullptr || text[0] != '#') return false;
  const std::size_t len = std::strlen(text + 1);
  if (len != 6 && len != 8) return false;
  // The last entry is the alpha used when six digits are given.
  float parts[4] = {0, 0, 0, 1};
  for (std::size_t i = 0; i < len / 2; ++i) {
    int value = 0;
    for (int k = 0; k < 2; ++k) {
      const char c = text[1 + i * 2 + k];
      int digit;
      if (c >= '0' && c <= '9')
        digit = c - '0';
      else if (c >= 'a' && c <= 'f')
        digit = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F')
        digit = c - 'A' + 10;
      else
        return false;
      value = value * 16 + digit;
    }
    parts[i] = static_cast<float>(value) / 255.0f;
  }
  out = {parts[0], parts[1], parts[2], parts[3]};
  return true;
}

}  // namespace engine
