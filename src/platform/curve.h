#pragma once
// Animation curves from key points with Hermite tangents, clamped outside their keys.

#include <vector>

namespace engine {

struct Keyframe {
  float Time = 0;
  float Value = 0;
  float InTangent = 0;
  float OutTangent = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1).
  [[nodiscard]] static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat at both ends: slow start, slow finish.
  [[nodiscard]] static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  // The value at `time`; the first or last key's value outside the keys, 0 with no keys.
  [[nodiscard]] float Evaluate(float time) const;
  [[nodiscard]] const std::vector<Keyframe>& Keys() const { return _keys; }
  [[nodiscard]] int Length() const { return static_cast<int>(_keys.size()); }
  // Time of the last key, 0 with no keys.
  [[nodiscard]] float LastKeyTime() const { return _keys.empty() ? 0.0f : _keys.back().Time; }

 private:
  std::vector<Keyframe> _keys;  // sorted by time
};

}  // namespace engine
