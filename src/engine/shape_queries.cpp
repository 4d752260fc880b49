/*
 * Answers ray, overlap, closest-point and bounds questions for boxes, spheres and capsules.
 * Spheres and capsules are first reduced to one form, a segment with a radius, so the pair tests
 * need three cases: box with box, segment with box, segment with segment. Boxes are handled in
 * their own frame, where they are aligned with the axes. Distances are compared squared, and
 * shapes that just touch count as overlapping. Rays that start inside a shape do not hit it.
 */
#include "engine/shape_queries.h"

#include <cmath>
#include <limits>

namespace engine::shapes {

namespace {

using Kind = CollisionShape::Kind;

// Spheres and capsules: every point within Radius of the segment A-B.
struct Round {
  // Both ends coincide for a sphere, so code using them must cope with a segment of zero length.
  Vector3 A, B;
  float Radius;
};

Round AsRound(const CollisionShape& s) {
  const Vector3 half = s.ShapeKind == Kind::Capsule ? s.Axis * s.HalfSegment : Vector3::zero;
  return {s.Center - half, s.Center + half, s.Radius};
}

// Projects p onto the line and clamps to the ends. For a = (0,0,0), b = (4,0,0), p = (6,3,0) the
// fraction is 24/16 = 1.5, clamped to 1, which gives b. The length check avoids dividing by zero.
Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
  const Vector3 ab = b - a;
  const float length2 = ab.SqrMagnitude();
  if (length2 <= 0.0f) return a;
  return a + ab * Mathf::Clamp01(Vector3::Dot(p - a, ab) / length2);
}

// Squared distance between segments p1-q1 and p2-q2.
float SegmentSegmentDistance2(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2) {
  constexpr float Tiny = 1e-12f;
  const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = d1.SqrMagnitude(), e = d2.SqrMagnitude(), f = Vector3::Dot(d2, r);
  float s = 0, t = 0;
  // Segments shorter than the tolerance are treated as points, which keeps the divisions by a and
  // e below away from zero.
  if (a <= Tiny && e <= Tiny) return r.SqrMagnitude();
  if (a <= Tiny) {
    t = Mathf::Clamp01(f / e);
  } else {
    const float c = Vector3::Dot(d1, r);
    if (e <= Tiny) {
      s = Mathf::Clamp01(-c / a);
    } else {
      const float b = Vector3::Dot(d1, d2), denominator = a * e - b * b;
      // Nearest point of the first line to the second, clamped to its segment. Parallel lines have
      // no single answer, so s = 0 is taken and t follows from it.
      s = denominator != 0.0f ? Mathf::Clamp01((b * f - c * e) / denominator) : 0.0f;
      t = (b * s + f) / e;
      // When t leaves its segment it is pinned to that end, and s must be found again for the
      // pinned point. For (0,0,0)-(2,0,0) and (5,1,0)-(5,3,0), s is clamped from 2.5 to 1, t =
      // -0.5 becomes 0, s stays 1, and the result is 9 + 1 = 10.
      if (t < 0.0f) {
        t = 0.0f;
        s = Mathf::Clamp01(-c / a);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = Mathf::Clamp01((b - c) / a);
      }
    }
  }
  return ((p1 + d1 * s) - (p2 + d2 * t)).SqrMagnitude();
}

// A point inside the box is left where it is by the clamp, so its distance comes out as zero apart
// from rounding.
Vector3 ClosestInBox(const CollisionShape& box, Vector3 p) {
  const Vector3 local = Quaternion::Inverse(box.Rotation) * (p - box.Center);
  const Vector3 h = box.HalfExtents;
  const Vector3 clamped{Mathf::Clamp(local.x, -h.x, h.x), Mathf::Clamp(local.y, -h.y, h.y),
                        Mathf::Clamp(local.z, -h.z, h.z)};
  return box.Center + box.Rotation * clamped;
}

// Squared distance from a segment to a box. Distance to a convex set is convex along a segment,
// so a golden-section search finds its least value.
float SegmentBoxDistance2(Vector3 a, Vector3 b, const CollisionShape& box) {
  const auto at = [&](float t) {
    const Vector3 p = Vector3::LerpUnclamped(a, b, t);
    return (p - ClosestInBox(box, p)).SqrMagnitude();
  };
  if ((b - a).SqrMagnitude() <= 0.0f) return at(0.0f);
  // This ratio lets one inner sample be reused at each step: from 0..1 with samples at 0.382 and
  // 0.618, keeping the left part gives 0..0.618, where 0.382 is already the new right sample and
  // only 0.236 is evaluated. After 48 steps the interval is about 1e-10 of the segment.
  constexpr float Ratio = 0.6180339887f;
  float lo = 0.0f, hi = 1.0f;
  float x1 = hi - Ratio * (hi - lo), x2 = lo + Ratio * (hi - lo);
  float f1 = at(x1), f2 = at(x2);
  for (int i = 0; i < 48; ++i) {
    if (f1 <= f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - Ratio * (hi - lo);
      f1 = at(x1);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + Ratio * (hi - lo);
      f2 = at(x2);
    }
  }
  // The search closes in on an end of the segment but does not sample it, so both ends are checked
  // directly.
  return std::fmin(std::fmin(f1, f2), std::fmin(at(0.0f), at(1.0f)));
}

// Separating axis test: two boxes are apart exactly when their projections are apart on one of 15
// axes, namely three face normals of each box and nine cross products of their edges. The first
// gap found ends the test.
bool BoxesOverlap(const CollisionShape& a, const CollisionShape& b) {
  constexpr float Slack = 1e-6f;  // keeps near-parallel edge axes from giving false separations
  const Vector3 au[3] = {a.Rotation * Vector3::right, a.Rotation * Vector3::up, a.Rotation * Vector3::forward};
  const Vector3 bu[3] = {b.Rotation * Vector3::right, b.Rotation * Vector3::up, b.Rotation * Vector3::forward};
  const Vector3 ae = a.HalfExtents, be = b.HalfExtents;
  float r[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      // The axes of b seen from a's frame. With them and `t`, the centre offset in the same frame,
      // the tests below need no more vector work.
      r[i][j] = Vector3::Dot(au[i], bu[j]);
      absR[i][j] = std::fabs(r[i][j]) + Slack;
    }
  }
  const Vector3 d = b.Center - a.Center;
  const Vector3 t{Vector3::Dot(d, au[0]), Vector3::Dot(d, au[1]), Vector3::Dot(d, au[2])};
  for (int i = 0; i < 3; ++i) {
    const float rb = be[0] * absR[i][0] + be[1] * absR[i][1] + be[2] * absR[i][2];
    if (std::fabs(t[i]) > ae[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ae[0] * absR[0][j] + ae[1] * absR[1][j] + ae[2] * absR[2][j];
    if (std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + be[j]) return false;
  }
  // Cross products of edge i of a and edge j of b. They are not normalized, which is harmless
  // because both sides of the comparison scale alike.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float ra = ae[i1] * absR[i2][j] + ae[i2] * absR[i1][j];
      const float rb = be[j1] * absR[i][j2] + be[j2] * absR[i][j1];
      if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
    }
  }
  return true;
}

// Entry distance of a ray starting outside a sphere; nullopt on a miss.
std::optional<float> RaySphere(const Ray& ray, Vector3 center, float radius) {
  // Solves the quadratic for a unit direction, whose leading factor is 1. From (0,0,-5) along +z
  // at a unit sphere in the origin, b = -5, c = 24, the discriminant is 1 and the distance 4.
  const Vector3 m = ray.Origin - center;
  const float b = Vector3::Dot(m, ray.Direction);
  const float c = m.SqrMagnitude() - radius * radius;
  // The origin is outside and the ray does not approach the centre.
  if (c > 0.0f && b > 0.0f) return std::nullopt;
  const float discriminant = b * b - c;
  if (discriminant < 0.0f) return std::nullopt;
  return std::fmax(0.0f, -b - std::sqrt(discriminant));
}

std::optional<RayShapeHit> RayRound(const Round& round, const Ray& ray) {
  const Vector3 ba = round.B - round.A;
  const Vector3 oa = ray.Origin - round.A;
  const float r2 = round.Radius * round.Radius;
  // Starting inside is no hit. This also ensures that the cap tests below start outside both
  // spheres.
  if ((ray.Origin - ClosestOnSegment(round.A, round.B, ray.Origin)).SqrMagnitude() < r2) return std::nullopt;
  // The first surface met is the nearest entry into the side of the cylinder or either cap.
  std::optional<float> best;
  const auto consider = [&best](std::optional<float> t) {
    if (t && (!best || *t < *best)) best = t;
  };
  const float baba = ba.SqrMagnitude();
  if (baba > 0.0f) {
    const float bard = Vector3::Dot(ba, ray.Direction), baoa = Vector3::Dot(ba, oa);
    // The terms are scaled by the squared axis length to avoid a square root. `a` goes to zero as
    // the ray turns parallel to the axis; the side is then skipped and the caps decide.
    const float a = baba - bard * bard;
    const float b = baba * Vector3::Dot(ray.Direction, oa) - baoa * bard;
    const float c = baba * oa.SqrMagnitude() - baoa * baoa - r2 * baba;
    const float h = b * b - a * c;
    if (a > 1e-12f * baba && h >= 0.0f) {
      const float t = (-b - std::sqrt(h)) / a;
      // Position along the axis, from 0 at A to `baba` at B. Hits beyond that lie on the endless
      // cylinder, not on the capsule.
      const float y = baoa + t * bard;
      if (t >= 0.0f && y > 0.0f && y < baba) consider(t);
    }
  }
  consider(RaySphere(ray, round.A, round.Radius));
  consider(RaySphere(ray, round.B, round.Radius));
  if (!best) return std::nullopt;
  const Vector3 p = ray.GetPoint(*best);
  return RayShapeHit{*best, (p - ClosestOnSegment(round.A, round.B, p)).Normalized()};
}

// Cuts the ray with three pairs of parallel faces and keeps the latest entry and earliest exit; a
// miss shows as entry after exit. With half extents 1, a ray from (-3,0.5,0) along +x enters at 2,
// leaves at 4 and gets the normal (-1,0,0). Rotation keeps lengths, so the distance holds in the
// world too.
std::optional<RayShapeHit> RayBox(const CollisionShape& box, const Ray& ray) {
  const Quaternion inverse = Quaternion::Inverse(box.Rotation);
  const Vector3 o = inverse * (ray.Origin - box.Center);
  const Vector3 d = inverse * ray.Direction;
  const Vector3 h = box.HalfExtents;
  if (std::fabs(o.x) < h.x && std::fabs(o.y) < h.y && std::fabs(o.z) < h.z) return std::nullopt;
  float enter = -std::numeric_limits<float>::infinity();
  float leave = std::numeric_limits<float>::infinity();
  Vector3 normal;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to these faces can't cross them: it misses if it runs outside them, otherwise
    // they set no limit.
    if (std::fabs(d[i]) < 1e-12f) {
      if (std::fabs(o[i]) > h[i]) return std::nullopt;
      continue;
    }
    const float t1 = (-h[i] - o[i]) / d[i], t2 = (h[i] - o[i]) / d[i];
    const float near = std::fmin(t1, t2), far = std::fmax(t1, t2);
    if (near > enter) {
      enter = near;
      normal = Vector3::zero;
      normal[i] = d[i] > 0.0f ? -1.0f : 1.0f;
    }
    leave = std::fmin(leave, far);
    if (enter > leave) return std::nullopt;
  }
  // The box lies behind the origin.
  if (enter < 0.0f) return std::nullopt;
  return RayShapeHit{enter, box.Rotation * normal};
}

}  // namespace

std::optional<RayShapeHit> Raycast(const CollisionShape& shape, const Ray& ray, float maxDistance) {
  // Written as a negated comparison so that a NaN distance is refused along with negative ones.
  if (ray.Direction.SqrMagnitude() == 0.0f || !(maxDistance >= 0.0f)) return std::nullopt;
  std::optional<RayShapeHit> hit = shape.ShapeKind == Kind::Box ? RayBox(shape, ray) : RayRound(AsRound(shape), ray);
  if (hit && hit->Distance > maxDistance) return std::nullopt;
  return hit;
}

Bounds BoundsOf(const CollisionShape& shape) {
  if (shape.ShapeKind == Kind::Box) {
    const Vector3 u[3] = {shape.Rotation * Vector3::right, shape.Rotation * Vector3::up,
                          shape.Rotation * Vector3::forward};
    Vector3 extents;
    // Adds up how far each box axis reaches along world axis k. A box with half extents 1 turned
    // 45 degrees about z reaches about 1.414 in x and y, and 1 in z.
    for (int k = 0; k < 3; ++k) {
      extents[k] = std::fabs(u[0][k]) * shape.HalfExtents.x + std::fabs(u[1][k]) * shape.HalfExtents.y +
                   std::fabs(u[2][k]) * shape.HalfExtents.z;
    }
    return Bounds::FromCenterExtents(shape.Center, extents);
  }
  const Round round = AsRound(shape);
  const Vector3 r{round.Radius, round.Radius, round.Radius};
  // The box around both end spheres also holds the part between them.
  Bounds bounds{round.A - r, round.A + r};
  bounds.Encapsulate({round.B - r, round.B + r});
  return bounds;
}

Vector3 ClosestPoint(const CollisionShape& shape, Vector3 point) {
  if (shape.ShapeKind == Kind::Box) return ClosestInBox(shape, point);
  const Round round = AsRound(shape);
  const Vector3 axis = ClosestOnSegment(round.A, round.B, point);
  const Vector3 away = point - axis;
  // Points inside are their own closest point, which makes OverlapsSphere true for a centre inside
  // the shape. It also keeps a point on the axis, where `away` has no direction, from being
  // normalized.
  if (away.SqrMagnitude() <= round.Radius * round.Radius) return point;
  return axis + away.Normalized() * round.Radius;
}

bool OverlapsSphere(const CollisionShape& shape, Vector3 center, float radius) {
  return (ClosestPoint(shape, center) - center).SqrMagnitude() <= radius * radius;
}

// The order of a and b doesn't matter in the mixed case: the box and the round shape are sorted
// out first.
bool Overlap(const CollisionShape& a, const CollisionShape& b) {
  const bool boxA = a.ShapeKind == Kind::Box, boxB = b.ShapeKind == Kind::Box;
  if (boxA && boxB) return BoxesOverlap(a, b);
  if (boxA || boxB) {
    const Round round = AsRound(boxA ? b : a);
    return SegmentBoxDistance2(round.A, round.B, boxA ? a : b) <= round.Radius * round.Radius;
  }
  const Round ra = AsRound(a), rb = AsRound(b);
  const float reach = ra.Radius + rb.Radius;
  return SegmentSegmentDistance2(ra.A, ra.B, rb.A, rb.B) <= reach * reach;
}

}  // namespace engine::shapes
