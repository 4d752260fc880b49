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
  [[nodiscard]] static std::vector<MeshVertex> Build(PrimitiveShape shape, Vector3 size);

  // The same triangles by their corners: each position once, three indices a triangle.
  struct Corners {
    std::vector<Vector3> Positions;
    std::vector<unsigned> Indices;
  };
  [[nodiscard]] static Corners SharedCorners(const std::vector<MeshVertex>& vertices);
  // A capsule's rounded ends depend on its proportions; every other shape scales from size one.
  [[nodiscard]] static bool ScalesFromUnit(PrimitiveShape shape) { return shape != PrimitiveShape::Capsule; }
};

}  // namespace engine::sdl
