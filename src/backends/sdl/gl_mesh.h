#pragma once
// Triangles on the GPU: a vertex array of positions (location 0) and normals (location 1); more
// attributes (per instance, GlInstances) may be added while it is bound.

#include <vector>

#include "backends/sdl/primitive_mesh.h"

namespace engine::sdl {

class GlMesh {
 public:
  explicit GlMesh(const std::vector<MeshVertex>& vertices);
  // The corners of the same triangles, each shared by the triangles that meet there (normals are
  // left out): for the shadow map, fewer vertices to work out.
  explicit GlMesh(const PrimitiveMesh::Corners& corners);
  ~GlMesh();
  GlMesh(const GlMesh&) = delete;
  GlMesh& operator=(const GlMesh&) = delete;

  void Bind() const;
  // Bound already.
  void DrawInstances(int count) const;

 private:
  unsigned _vertexArray = 0;
  unsigned _buffer = 0;
  unsigned _indices = 0;  // 0: none, the vertices in order
  int _count = 0;         // of vertices or indices
};

}  // namespace engine::sdl
