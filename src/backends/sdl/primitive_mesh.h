#pragma once
// The triangles of the primitive shapes the scene model draws, built on the CPU. Low-poly and
// flat-shaded on purpose: each triangle carries its own face normal.

#include <vector>

#include "platform/math.h"
#include "platform/mesh_renderer.h"

namespace engine::sdl {

struct MeshVertex {
  Vector3 Position;
  Vector3 Normal;
};

class PrimitiveMesh {
 public:
  PrimitiveMesh() = delete;

  // Three vertices per triangle, filling a box of `size` around the origin as MeshRenderer
  // describes. Seen from outside, each triangle turns clockwise (the engine is left-handed), so
  // Cross(b - a, c - a) points along its normal. A plane has its face up only.
  // Round shapes go `segments` (a multiple of 4, so they fill their box) round their y axis; boxes
  // and planes do not depend on it.
  [[nodiscard]] static std::vector<MeshVertex> Build(PrimitiveShape shape, Vector3 size, int segments = MostSegments);
  // Segments round a shape whose radius covers `pixelRadius` pixels on screen: as few as keep its
  // outline within a fraction of a pixel of the true one, at most MostSegments.
  static constexpr int MostSegments = 16;
  [[nodiscard]] static int SegmentsFor(float pixelRadius);
  // Whether the shape's triangles depend on the segments.
  [[nodiscard]] static bool Round(PrimitiveShape shape) {
    return shape != PrimitiveShape::Box && shape != PrimitiveShape::Plane;
  }

  // The same triangles by their corners: each position once, three indices a triangle.
  struct Corners {
    std::vector<Vector3> Positions;
    std::vector<unsigned> Indices;
  };
  [[nodiscard]] static Corners SharedCorners(const std::vector<MeshVertex>& vertices);
  // The same triangles by their vertices: each position with its normal once (the two triangles
  // of a flat quad share two), three indices a triangle.
  struct Shared {
    std::vector<MeshVertex> Vertices;
    std::vector<unsigned> Indices;
  };
  [[nodiscard]] static Shared SharedVertices(const std::vector<MeshVertex>& vertices);
  // A capsule's rounded ends depend on its proportions; every other shape scales from size one.
  [[nodiscard]] static bool ScalesFromUnit(PrimitiveShape shape) { return shape != PrimitiveShape::Capsule; }
};

}  // namespace engine::sdl
