#include "backends/sdl/primitive_mesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace engine::sdl {
namespace {

constexpr int PlaneCells = 8;  // along each side
// The most a facet's edge may stand inside the true outline, in pixels on screen.
constexpr float OutlineTolerance = 0.75f;

// Collects triangles of a convex shape around the origin, turning each to face outwards.
class Triangles {
 public:
  void Add(Vector3 a, Vector3 b, Vector3 c) {
    Vector3 normal = Vector3::Cross(b - a, c - a);
    if (normal.SqrMagnitude() < 1e-12f) return;  // collapsed at a pole
    if (Vector3::Dot(normal, a + b + c) < 0) {
      std::swap(b, c);
      normal = -normal;
    }
    normal = normal.Normalized();
    for (const Vector3& p : {a, b, c}) _vertices.push_back({p, normal});
  }
  // A flat quad: both triangles carry the same normal, so they share two corners whole.
  void AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    Vector3 normal = Vector3::Cross(c - a, d - b);
    if (normal.SqrMagnitude() < 1e-12f) return;
    if (Vector3::Dot(normal, a + b + c + d) < 0) {
      std::swap(b, d);
      normal = -normal;
    }
    normal = normal.Normalized();
    for (const auto& [p, q, r] : {std::tuple(a, b, c), std::tuple(a, c, d)}) {
      if (Vector3::Cross(q - p, r - p).SqrMagnitude() < 1e-12f) continue;  // collapsed at a pole
      for (const Vector3& corner : {p, q, r}) _vertices.push_back({corner, normal});
    }
  }
  [[nodiscard]] std::vector<MeshVertex> Take() { return std::move(_vertices); }

 private:
  std::vector<MeshVertex> _vertices;
};

Vector3 Ring(float angle, float radiusX, float radiusZ, float y) {
  return {std::cos(angle) * radiusX, y, std::sin(angle) * radiusZ};
}

float Around(int segment, int segments) {
  return 2.0f * Mathf::PI * static_cast<float>(segment) / static_cast<float>(segments);
}

// A surface of revolution through the profile (radius factor, height) from bottom to top, in
// `segments` around the y axis; ends on the axis close it.
std::vector<MeshVertex> Revolve(const std::vector<std::pair<float, float>>& profile, Vector3 half, int segments) {
  Triangles t;
  for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
    const auto [r0, y0] = profile[i];
    const auto [r1, y1] = profile[i + 1];
    for (int s = 0; s < segments; ++s) {
      const float a0 = Around(s, segments), a1 = Around(s + 1, segments);
      t.AddQuad(Ring(a0, r0 * half.x, r0 * half.z, y0), Ring(a1, r0 * half.x, r0 * half.z, y0),
                Ring(a1, r1 * half.x, r1 * half.z, y1), Ring(a0, r1 * half.x, r1 * half.z, y1));
    }
  }
  return t.Take();
}

std::vector<MeshVertex> Box(Vector3 h) {
  Triangles t;
  for (int axis = 0; axis < 3; ++axis) {
    for (const float side : {-1.0f, 1.0f}) {
      // The four corners of the face on this side of the axis.
      Vector3 corners[4];
      for (int i = 0; i < 4; ++i) {
        Vector3 p;
        p[axis] = side * h[axis];
        p[(axis + 1) % 3] = (i == 0 || i == 3 ? -1.0f : 1.0f) * h[(axis + 1) % 3];
        p[(axis + 2) % 3] = (i < 2 ? -1.0f : 1.0f) * h[(axis + 2) % 3];
        corners[i] = p;
      }
      t.AddQuad(corners[0], corners[1], corners[2], corners[3]);
    }
  }
  return t.Take();
}

// In cells, so that what is worked out per vertex (fog) holds across a wide ground.
std::vector<MeshVertex> Plane(Vector3 h) {
  std::vector<MeshVertex> out;
  const auto at = [h](int i, int j) {
    return Vector3(-h.x + 2 * h.x * static_cast<float>(i) / PlaneCells, 0,
                   -h.z + 2 * h.z * static_cast<float>(j) / PlaneCells);
  };
  for (int i = 0; i < PlaneCells; ++i) {
    for (int j = 0; j < PlaneCells; ++j) {
      // Clockwise seen from above.
      const Vector3 a = at(i, j), b = at(i, j + 1), c = at(i + 1, j + 1), d = at(i + 1, j);
      for (const Vector3& p : {a, b, c, a, c, d}) out.push_back({p, Vector3::up});
    }
  }
  return out;
}

// Rings from pole to pole: 10 for the most segments, fewer with fewer, always one at the equator.
std::vector<MeshVertex> Sphere(Vector3 h, int segments) {
  const int rings = segments / 2 + 2;
  std::vector<std::pair<float, float>> profile;
  for (int ring = 0; ring <= rings; ++ring) {
    const float polar = Mathf::PI * static_cast<float>(ring) / static_cast<float>(rings);
    profile.emplace_back(std::sin(polar), -std::cos(polar) * h.y);
  }
  return Revolve(profile, h, segments);
}

std::vector<MeshVertex> Capsule(Vector3 h, int segments) {
  // The ends are half-ellipsoids as tall as the capsule is wide, or half its height when shorter;
  // 4 rings each for the most segments.
  const float cap = std::min(h.y, 0.5f * (h.x + h.z));
  const int capRings = std::max(2, segments / 4);
  std::vector<std::pair<float, float>> profile;
  for (int ring = 0; ring <= capRings; ++ring) {
    const float a = 0.5f * Mathf::PI * static_cast<float>(ring) / static_cast<float>(capRings);
    profile.emplace_back(std::sin(a), -h.y + cap * (1.0f - std::cos(a)));
  }
  for (int ring = 0; ring <= capRings; ++ring) {
    const float a = 0.5f * Mathf::PI * static_cast<float>(ring) / static_cast<float>(capRings);
    profile.emplace_back(std::cos(a), h.y - cap * (1.0f - std::sin(a)));
  }
  return Revolve(profile, h, segments);
}

}  // namespace

namespace {

// Each distinct `valueOf(vertex)` once (told apart by `keyOf`), in the order met, and one index a
// vertex.
template <typename Value, typename KeyOf, typename ValueOf>
void Share(const std::vector<MeshVertex>& vertices, KeyOf keyOf, ValueOf valueOf, std::vector<Value>& values,
           std::vector<unsigned>& indices) {
  std::map<decltype(keyOf(vertices.front())), unsigned> index;
  for (const MeshVertex& v : vertices) {
    const auto [at, added] = index.emplace(keyOf(v), static_cast<unsigned>(values.size()));
    if (added) values.push_back(valueOf(v));
    indices.push_back(at->second);
  }
}

std::tuple<float, float, float> Key(Vector3 v) { return {v.x, v.y, v.z}; }

}  // namespace

PrimitiveMesh::Corners PrimitiveMesh::SharedCorners(const std::vector<MeshVertex>& vertices) {
  Corners corners;
  Share(
      vertices, [](const MeshVertex& v) { return Key(v.Position); }, [](const MeshVertex& v) { return v.Position; },
      corners.Positions, corners.Indices);
  return corners;
}

PrimitiveMesh::Shared PrimitiveMesh::SharedVertices(const std::vector<MeshVertex>& vertices) {
  Shared shared;
  Share(
      vertices, [](const MeshVertex& v) { return std::pair(Key(v.Position), Key(v.Normal)); },
      [](const MeshVertex& v) { return v; }, shared.Vertices, shared.Indices);
  return shared;
}

int PrimitiveMesh::SegmentsFor(float pixelRadius) {
  // A chord of a circle of radius r over the angle 2 pi / n stands r (1 - cos(pi / n)) inside it.
  for (const int segments : {8, 12}) {
    const float inside = pixelRadius * (1.0f - std::cos(Mathf::PI / static_cast<float>(segments)));
    if (inside <= OutlineTolerance) return segments;
  }
  return MostSegments;
}

std::vector<MeshVertex> PrimitiveMesh::Build(PrimitiveShape shape, Vector3 size, int segments) {
  const Vector3 h = size * 0.5f;
  switch (shape) {
    case PrimitiveShape::Box:
      return Box(h);
    case PrimitiveShape::Sphere:
      return Sphere(h, segments);
    case PrimitiveShape::Cylinder:
      return Revolve({{0, -h.y}, {1, -h.y}, {1, h.y}, {0, h.y}}, h, segments);
    case PrimitiveShape::Capsule:
      return Capsule(h, segments);
    case PrimitiveShape::Cone:
      return Revolve({{0, -h.y}, {1, -h.y}, {0, h.y}}, h, segments);
    case PrimitiveShape::Plane:
      return Plane(h);
  }
  return Box(h);
}

}  // namespace engine::sdl
