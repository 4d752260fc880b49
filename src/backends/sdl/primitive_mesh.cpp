#include "backends/sdl/primitive_mesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace engine::sdl {
namespace {

constexpr int Segments = 16;  // around the y axis
constexpr int SphereRings = 10;
constexpr int CapRings = 4;    // per end of a capsule
constexpr int PlaneCells = 8;  // along each side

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
  void AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    Add(a, b, c);
    Add(a, c, d);
  }
  [[nodiscard]] std::vector<MeshVertex> Take() { return std::move(_vertices); }

 private:
  std::vector<MeshVertex> _vertices;
};

Vector3 Ring(float angle, float radiusX, float radiusZ, float y) {
  return {std::cos(angle) * radiusX, y, std::sin(angle) * radiusZ};
}

float Around(int segment) { return 2.0f * Mathf::PI * static_cast<float>(segment) / Segments; }

// A surface of revolution through the profile (radius factor, height) from bottom to top; ends
// on the axis close it.
std::vector<MeshVertex> Revolve(const std::vector<std::pair<float, float>>& profile, Vector3 half) {
  Triangles t;
  for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
    const auto [r0, y0] = profile[i];
    const auto [r1, y1] = profile[i + 1];
    for (int s = 0; s < Segments; ++s) {
      const float a0 = Around(s), a1 = Around(s + 1);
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

std::vector<MeshVertex> Sphere(Vector3 h) {
  std::vector<std::pair<float, float>> profile;
  for (int ring = 0; ring <= SphereRings; ++ring) {
    const float polar = Mathf::PI * static_cast<float>(ring) / SphereRings;
    profile.emplace_back(std::sin(polar), -std::cos(polar) * h.y);
  }
  return Revolve(profile, h);
}

std::vector<MeshVertex> Capsule(Vector3 h) {
  // The ends are half-ellipsoids as tall as the capsule is wide, or half its height when shorter.
  const float cap = std::min(h.y, 0.5f * (h.x + h.z));
  std::vector<std::pair<float, float>> profile;
  for (int ring = 0; ring <= CapRings; ++ring) {
    const float a = 0.5f * Mathf::PI * static_cast<float>(ring) / CapRings;
    profile.emplace_back(std::sin(a), -h.y + cap * (1.0f - std::cos(a)));
  }
  for (int ring = 0; ring <= CapRings; ++ring) {
    const float a = 0.5f * Mathf::PI * static_cast<float>(ring) / CapRings;
    profile.emplace_back(std::cos(a), h.y - cap * (1.0f - std::sin(a)));
  }
  return Revolve(profile, h);
}

}  // namespace

PrimitiveMesh::Corners PrimitiveMesh::SharedCorners(const std::vector<MeshVertex>& vertices) {
  Corners corners;
  std::map<std::tuple<float, float, float>, unsigned> index;
  for (const MeshVertex& v : vertices) {
    const auto [at, added] = index.emplace(std::tuple(v.Position.x, v.Position.y, v.Position.z),
                                           static_cast<unsigned>(corners.Positions.size()));
    if (added) corners.Positions.push_back(v.Position);
    corners.Indices.push_back(at->second);
  }
  return corners;
}

std::vector<MeshVertex> PrimitiveMesh::Build(PrimitiveShape shape, Vector3 size) {
  const Vector3 h = size * 0.5f;
  switch (shape) {
    case PrimitiveShape::Box:
      return Box(h);
    case PrimitiveShape::Sphere:
      return Sphere(h);
    case PrimitiveShape::Cylinder:
      return Revolve({{0, -h.y}, {1, -h.y}, {1, h.y}, {0, h.y}}, h);
    case PrimitiveShape::Capsule:
      return Capsule(h);
    case PrimitiveShape::Cone:
      return Revolve({{0, -h.y}, {1, -h.y}, {0, h.y}}, h);
    case PrimitiveShape::Plane:
      return Plane(h);
  }
  return Box(h);
}

}  // namespace engine::sdl
