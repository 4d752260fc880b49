/*
 * Evaluates a keyframed curve with cubic Hermite interpolation, holding the first and last values
 * outside the key range. The constructor sorts the keys by time, which the binary search in
 * Evaluate relies on.
 */
#include "platform/curve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
  // The stable sort keeps keys of equal time in the order given, so a step keeps its before and
  // after values.
  std::stable_sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.Time < b.Time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times would make the slope divide by zero, so a single key holds v0.
  if (t0 == t1) return AnimationCurve({{t0, v0, 0, 0}});
  const float slope = (v1 - v0) / (t1 - t0);
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve({{t0, v0, 0, 0}});
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

float AnimationCurve::Evaluate(float time) const {
  if (_keys.empty()) return 0.0f;
  if (time <= _keys.front().Time) return _keys.front().Value;
  if (time >= _keys.back().Time) return _keys.back().Value;
  // With time strictly between the first and last keys, there is a key on either side, so both
  // next and next - 1 are valid.
  const auto next =
      std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Keyframe& k) { return t < k.Time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  const float dt = b.Time - a.Time;
  if (dt <= 0.0f) return b.Value;
  const float t = (time - a.Time) / dt;
  const float t2 = t * t;
  const float t3 = t2 * t;
  const float h00 = 2 * t3 - 3 * t2 + 1;
  const float h10 = t3 - 2 * t2 + t;
  const float h01 = -2 * t3 + 3 * t2;
  const float h11 = t3 - t2;
  // Tangents are slopes per unit of time, hence the factor dt. An ease from 0 to 1 gives 0.15625 a
  // quarter of the way and 0.5 at the middle.
  return h00 * a.Value + h10 * dt * a.OutTangent + h01 * b.Value + h11 * dt * b.InTangent;
}

}  // namespace engine
