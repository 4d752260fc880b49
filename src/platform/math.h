#pragma once
// Single-precision vectors, quaternions and colours with the engine's conventions:
// left-handed (x right, y up, z forward), Euler angles in degrees applied about z, then x, then y.

#include <cmath>
#include <cstddef>
#include <functional>

namespace engine {

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1.401298e-45f;

[[nodiscard]] inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
[[nodiscard]] inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
[[nodiscard]] inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
[[nodiscard]] inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
[[nodiscard]] inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
[[nodiscard]] inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
// Wraps t into [0, length).
[[nodiscard]] inline float Repeat(float t, float length) {
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// Shortest difference between two angles in degrees, in [-180, 180].
[[nodiscard]] inline float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}
// Interpolates angles in degrees along the shortest way round.
[[nodiscard]] inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
[[nodiscard]] inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
[[nodiscard]] inline float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}
// Equal within a relative tolerance, as the engine compares floats for "about the same".
[[nodiscard]] inline bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
[[nodiscard]] inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
}  // namespace Mathf

struct Vector2 {
  float x = 0, y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  [[nodiscard]] float SqrMagnitude() const { return x * x + y * y; }
  [[nodiscard]] float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  [[nodiscard]] Vector2 Normalized() const;

  [[nodiscard]] static float Distance(Vector2 a, Vector2 b);
  [[nodiscard]] static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  [[nodiscard]] static Vector2 Lerp(Vector2 a, Vector2 b, float t);

  static const Vector2 zero, one;
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
inline Vector2& operator+=(Vector2& a, Vector2 b) { return a = a + b; }
inline Vector2& operator-=(Vector2& a, Vector2 b) { return a = a - b; }
// Approximate: the squared distance is below 1e-10.
inline bool operator==(Vector2 a, Vector2 b) { return (a - b).SqrMagnitude() < 1e-10f; }

struct Vector3 {
  float x = 0, y = 0, z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  [[nodiscard]] float SqrMagnitude() const { return x * x + y * y + z * z; }
  [[nodiscard]] float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // Unit vector, or zero for a vector too short to normalise.
  [[nodiscard]] Vector3 Normalized() const;
  [[nodiscard]] float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  [[nodiscard]] float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  [[nodiscard]] static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  [[nodiscard]] static Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  [[nodiscard]] static float Distance(Vector3 a, Vector3 b);
  [[nodiscard]] static Vector3 Lerp(Vector3 a, Vector3 b, float t);
  [[nodiscard]] static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
  [[nodiscard]] static Vector3 Slerp(Vector3 a, Vector3 b, float t);
  [[nodiscard]] static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance);
  [[nodiscard]] static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  [[nodiscard]] static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
  // Unsigned angle in degrees between two directions.
  [[nodiscard]] static float Angle(Vector3 from, Vector3 to);
  // Angle in degrees from `from` to `to`, signed by the turn about `axis`.
  [[nodiscard]] static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);

  static const Vector3 zero, one, up, down, left, right, forward, back;
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
inline Vector3& operator+=(Vector3& a, Vector3 b) { return a = a + b; }
inline Vector3& operator-=(Vector3& a, Vector3 b) { return a = a - b; }
inline Vector3& operator*=(Vector3& a, float s) { return a = a * s; }
// Inline: the path search calls it for every neighbour it looks at.
inline float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }

// Approximate: the squared distance is below 1e-10. Use Vector3Key for exact map keys.
inline bool operator==(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < 1e-10f; }

// Exact comparison and hashing for maps keyed by grid position; -0 and +0 are the same key.
struct Vector3KeyEqual {
  bool operator()(Vector3 a, Vector3 b) const { return a.x == b.x && a.y == b.y && a.z == b.z; }
};
struct Vector3KeyHash {
  std::size_t operator()(Vector3 v) const;
};

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  // Rotation by Euler angles in degrees: about z first, then x, then y.
  [[nodiscard]] static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  [[nodiscard]] static Quaternion Euler(Vector3 deg) { return Euler(deg.x, deg.y, deg.z); }
  [[nodiscard]] static Quaternion AngleAxis(float deg, Vector3 axis);
  // Rotation whose forward (+z) is `forward` and whose up is as close to `up` as it can be.
  [[nodiscard]] static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up);
  [[nodiscard]] static Quaternion FromToRotation(Vector3 from, Vector3 to);
  [[nodiscard]] static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
  [[nodiscard]] static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  [[nodiscard]] static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  [[nodiscard]] static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
  [[nodiscard]] static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Angle in degrees between two rotations.
  [[nodiscard]] static float Angle(Quaternion a, Quaternion b);
  [[nodiscard]] Quaternion Normalized() const;
  // Euler angles in degrees, each in [0, 360).
  [[nodiscard]] Vector3 EulerAngles() const;

  static const Quaternion identity;
};

[[nodiscard]] Quaternion operator*(Quaternion a, Quaternion b);
[[nodiscard]] Vector3 operator*(Quaternion q, Vector3 v);
// Approximately the same rotation.
inline bool operator==(Quaternion a, Quaternion b) { return Quaternion::Dot(a, b) > 1.0f - 1e-6f; }

struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  [[nodiscard]] static Color Lerp(Color x, Color y, float t);
  // From "#RRGGBB" or "#RRGGBBAA"; false on anything else.
  [[nodiscard]] static bool FromHex(const char* text, Color& out);

  static const Color white, black, clear, red, green, blue, yellow, gray;
};

constexpr Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
constexpr Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
constexpr Color operator+(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline bool operator==(Color a, Color b) {
  return Mathf::Approximately(a.r, b.r) && Mathf::Approximately(a.g, b.g) && Mathf::Approximately(a.b, b.b) &&
         Mathf::Approximately(a.a, b.a);
}

}  // namespace engine
