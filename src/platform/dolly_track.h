#pragma once
// A dolly track: a path through waypoints (in the track object's local space) that carts and the
// cameras riding them follow. Positions on the path are given in path units (0 at the first
// waypoint, 1 at the second, ... n-1 at the last; n back at the first on a looped path) or as a
// distance along it from the start.
//
//   Smooth      a curve through every waypoint whose direction and bend change without a jerk
//               (a natural cubic spline)
//   CatmullRom  a curve through every waypoint, each leg bent by its two neighbours
//   Bezier      each waypoint carries its own tangent: the legs leave and arrive along it
//
// The loader refuses a path of fewer than two waypoints.

#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/math.h"

namespace engine {

struct DollyWaypoint {
  Vector3 Position;
  // Bezier paths: the direction (and pull) the path has at this waypoint.
  Vector3 Tangent;

  void Fields(FieldVisitor& f) {
    f("Position", Position);
    f("Tangent", Tangent);
  }
};

template <>
struct FieldCodec<DollyWaypoint> : RecordFieldCodec<DollyWaypoint> {};

enum class DollyPathKind { Smooth, CatmullRom, Bezier };

template <>
struct EnumNames<DollyPathKind> {
  static constexpr const char* Names[] = {"Smooth", "CatmullRom", "Bezier"};
};

enum class PositionUnits { PathUnits, Distance };

template <>
struct EnumNames<PositionUnits> {
  static constexpr const char* Names[] = {"PathUnits", "Distance"};
};

class DollyTrack final : public Component {
 public:
  std::vector<DollyWaypoint> Waypoints;
  DollyPathKind Kind = DollyPathKind::Smooth;
  bool Looped = false;

  // Path units of the start and the end.
  [[nodiscard]] float MinUnit() const { return 0; }
  [[nodiscard]] float MaxUnit() const;
  // Length along the path from start to end.
  [[nodiscard]] float PathLength() const;
  // A position in `units` as path units, clamped to the path (wrapped on a looped one).
  [[nodiscard]] float ToPathUnits(float position, PositionUnits units) const;
  // Path units as a distance from the start.
  [[nodiscard]] float ToDistance(float pathUnits) const;

  // World point, direction of travel (normalised) and orientation at a position in path units.
  [[nodiscard]] Vector3 EvaluatePosition(float pathUnits) const;
  [[nodiscard]] Vector3 EvaluateTangent(float pathUnits) const;
  [[nodiscard]] Quaternion EvaluateOrientation(float pathUnits) const;

  // The waypoints changed: the curve and its distances are worked out anew.
  void InvalidateDistanceCache() { _cached = false; }

  void Fields(FieldVisitor& f) override;

 private:
  // Control points of each leg (local space): the leg from waypoint i runs along p0..p3 (Bezier form).
  struct Leg {
    Vector3 P0, P1, P2, P3;
  };
  void Prepare() const;
  [[nodiscard]] float Clamped(float pathUnits) const;
  [[nodiscard]] Vector3 LocalPoint(float pathUnits) const;
  [[nodiscard]] Vector3 LocalDerivative(float pathUnits) const;

  mutable bool _cached = false;
  mutable std::vector<Leg> _legs;
  mutable std::vector<float> _distances;  // along the path at evenly spaced path units
};

}  // namespace engine
