/*
 * Turns waypoints into cubic Bezier legs and answers where a point on the path lies and which way
 * it heads. One path unit is one leg, so 2.5 is the middle of the third leg. Prepare builds the
 * legs and a table of running distances on first use, and the queries share them until _cached is
 * cleared. Legs and distances are in the track's local space; only the Evaluate functions go to
 * world space, so moving the track needs no rebuild.
 */
#include "platform/dolly_track.h"

#include <algorithm>
#include <cmath>

#include "platform/transform.h"

namespace engine {

namespace {

// Distance samples per leg.
constexpr int SamplesPerLeg = 16;
// Sweeps of the smooth path's tangent equations; they settle within a few for any track we lay.
constexpr int SmoothSweeps = 48;

// The curve starts at p0 and ends at p3, while p1 and p2 only pull it towards them.
Vector3 BezierPoint(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
  const float u = 1 - t;
  return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

Vector3 BezierDerivative(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
  const float u = 1 - t;
  return (p1 - p0) * (3 * u * u) + (p2 - p1) * (6 * u * t) + (p3 - p2) * (3 * t * t);
}

}  // namespace

void DollyTrack::Fields(FieldVisitor& f) {
  f("Waypoints", Waypoints);
  f("Kind", Kind);
  f("Looped", Looped);
  if (f.GetMode() == FieldVisitor::Mode::Read && Waypoints.size() < 2) {
    throw FieldError("a dolly path needs at least two waypoints, this one has " + std::to_string(Waypoints.size()));
  }
  // Cleared after each visit, as a visitor may have changed the waypoints the legs were built
  // from.
  _cached = false;
}

float DollyTrack::MaxUnit() const {
  const auto n = static_cast<float>(Waypoints.size());
  // A loop has one more leg, from the last waypoint back to the first: four waypoints give 4 units
  // looped and 3 open.
  return Waypoints.empty() ? 0.0f : (Looped ? n : n - 1);
}

void DollyTrack::Prepare() const {
  if (_cached) return;
  _cached = true;
  _legs.clear();
  // The table always starts with 0, so back() is valid even for a path without legs.
  _distances.assign(1, 0.0f);
  const std::size_t n = Waypoints.size();
  if (n < 2) return;
  const auto point = [&](std::ptrdiff_t i) {
    const auto count = static_cast<std::ptrdiff_t>(n);
    // The remainder of a negative index is negative, so count is added before the second one: -1
    // of 4 becomes 3.
    if (Looped) return Waypoints[static_cast<std::size_t>(((i % count) + count) % count)].Position;
    return Waypoints[static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(i, 0, count - 1))].Position;
  };
  // Each waypoint's rate of travel per path unit.
  std::vector<Vector3> m(n);
  for (std::size_t i = 0; i < n; ++i) {
    const auto k = static_cast<std::ptrdiff_t>(i);
    switch (Kind) {
      case DollyPathKind::Bezier:
        // The factor 3 cancels the division by 3 where the legs are built, so the handle lands
        // exactly at Position + Tangent.
        m[i] = Waypoints[i].Tangent * 3.0f;
        break;
      case DollyPathKind::CatmullRom:
      case DollyPathKind::Smooth:
        // Between two neighbours the rate is half their difference. At an open end, point()
        // repeats the end itself, so the difference spans one leg and is taken whole.
        m[i] = (point(k + 1) - point(k - 1)) * (Looped || (i > 0 && i + 1 < n) ? 0.5f : 1.0f);
        break;
    }
  }
  if (Kind == DollyPathKind::Smooth) {
    // The natural spline: m[i-1] + 4 m[i] + m[i+1] = 3 (p[i+1] - p[i-1]), with open ends
    // 2 m[0] + m[1] = 3 (p[1] - p[0]) and its mirror.
    for (int sweep = 0; sweep < SmoothSweeps; ++sweep) {
      // Each sweep solves every equation for its own rate, using neighbours already updated in the
      // same sweep and starting from the Catmull-Rom rates. It converges because a rate's own
      // factor outweighs those of its neighbours, 4 against 1 + 1.
      for (std::size_t i = 0; i < n; ++i) {
        const auto k = static_cast<std::ptrdiff_t>(i);
        if (!Looped && i == 0) {
          m[0] = ((point(1) - point(0)) * 3.0f - m[1]) * 0.5f;
        } else if (!Looped && i + 1 == n) {
          m[i] = ((point(k) - point(k - 1)) * 3.0f - m[i - 1]) * 0.5f;
        } else {
          const Vector3 before = m[(i + n - 1) % n], after = m[(i + 1) % n];
          m[i] = ((point(k + 1) - point(k - 1)) * 3.0f - before - after) * 0.25f;
        }
      }
    }
  }
  const std::size_t legs = Looped ? n : n - 1;
  for (std::size_t i = 0; i < legs; ++i) {
    const std::size_t j = (i + 1) % n;
    const Vector3 a = Waypoints[i].Position, b = Waypoints[j].Position;
    // A Bezier leg leaves its start at three times the distance to the first handle, so a third of
    // each rate places the handles. Neighbouring legs share a rate and so join smoothly.
    _legs.push_back({a, a + m[i] / 3.0f, b - m[j] / 3.0f, b});
  }
  Vector3 previous = _legs.front().P0;
  for (const Leg& leg : _legs) {
    for (int s = 1; s <= SamplesPerLeg; ++s) {
      const Vector3 p = BezierPoint(leg.P0, leg.P1, leg.P2, leg.P3, static_cast<float>(s) / SamplesPerLeg);
      // Adds up straight chords, so entry k holds the approximate distance at k / 16 path units.
      _distances.push_back(_distances.back() + Vector3::Distance(previous, p));
      previous = p;
    }
  }
}

float DollyTrack::Clamped(float pathUnits) const {
  const float most = MaxUnit();
  if (!std::isfinite(pathUnits)) return 0;
  if (Looped && most > 0) {
    const float wrapped = std::fmod(pathUnits, most);
    // fmod keeps the sign of its input: -0.5 on a loop of 4 units becomes 3.5.
    return wrapped < 0 ? wrapped + most : wrapped;
  }
  return std::clamp(pathUnits, 0.0f, most);
}

float DollyTrack::PathLength() const {
  Prepare();
  return _distances.back();
}

float DollyTrack::ToDistance(float pathUnits) const {
  Prepare();
  // Path units map straight onto table entries: 1.25 units is entry 20.
  const float scaled = Clamped(pathUnits) * SamplesPerLeg;
  const auto last = static_cast<float>(_distances.size() - 1);
  const float index = std::min(scaled, last);
  const auto below = static_cast<std::size_t>(std::floor(index));
  const std::size_t above = std::min(below + 1, _distances.size() - 1);
  return Mathf::Lerp(_distances[below], _distances[above], index - static_cast<float>(below));
}

float DollyTrack::ToPathUnits(float position, PositionUnits units) const {
  if (units == PositionUnits::PathUnits) return Clamped(position);
  Prepare();
  const float length = _distances.back();
  // Waypoints that all coincide, or too few of them, give no length to divide by.
  if (!(length > 0)) return 0;
  float distance = std::isfinite(position) ? position : 0.0f;
  // The double fmod brings negative distances into range: -3 on a loop of length 10 becomes 7.
  distance = Looped ? std::fmod(std::fmod(distance, length) + length, length) : std::clamp(distance, 0.0f, length);
  const auto above = std::lower_bound(_distances.begin(), _distances.end(), distance);
  if (above == _distances.begin()) return 0;
  const auto i = static_cast<std::size_t>(above - _distances.begin());
  const float span = _distances[i] - _distances[i - 1];
  const float share = span > 0 ? (distance - _distances[i - 1]) / span : 0.0f;
  // Undoes the table spacing: halfway between entries 4 and 5 is 4.5 / 16 = 0.28125 path units.
  return (static_cast<float>(i - 1) + share) / SamplesPerLeg;
}

Vector3 DollyTrack::LocalPoint(float pathUnits) const {
  Prepare();
  if (_legs.empty()) return Waypoints.empty() ? Vector3::zero : Waypoints.front().Position;
  const float u = Clamped(pathUnits);
  // At the end of an open path u equals the number of legs. With three legs, u = 3 must use leg 2
  // at t = 1.
  const std::size_t leg = std::min(static_cast<std::size_t>(u), _legs.size() - 1);
  const Leg& l = _legs[leg];
  return BezierPoint(l.P0, l.P1, l.P2, l.P3, u - static_cast<float>(leg));
}

Vector3 DollyTrack::LocalDerivative(float pathUnits) const {
  Prepare();
  if (_legs.empty()) return Vector3::forward;
  const float u = Clamped(pathUnits);
  const std::size_t leg = std::min(static_cast<std::size_t>(u), _legs.size() - 1);
  const Leg& l = _legs[leg];
  return BezierDerivative(l.P0, l.P1, l.P2, l.P3, u - static_cast<float>(leg));
}

Vector3 DollyTrack::EvaluatePosition(float pathUnits) const {
  return GetTransform().TransformPoint(LocalPoint(pathUnits));
}

Vector3 DollyTrack::EvaluateTangent(float pathUnits) const {
  const Vector3 direction = GetTransform().TransformDirection(LocalDerivative(pathUnits));
  // The derivative vanishes where a handle sits on its waypoint, and a zero vector has no
  // direction to normalise.
  return direction.SqrMagnitude() > 1e-12f ? direction.Normalized() : GetTransform().Forward();
}

Quaternion DollyTrack::EvaluateOrientation(float pathUnits) const {
  // World up is the reference, so the path never adds roll, even if the track itself is tilted.
  return Quaternion::LookRotation(EvaluateTangent(pathUnits), Vector3::up);
}

}  // namespace engine
