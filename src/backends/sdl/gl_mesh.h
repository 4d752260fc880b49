#pragma once
// Triangles on the GPU: a vertex array of positions (location 0) and normals (location 1); more
// attributes (per instance, GlInstances) may be added while it is bound.

#include <cstddef>
#include <vector>

#include "backends/sdl/primitive_mesh.h"

namespace engine::sdl {

class GlMesh {
 public:
  // Three vertices a triangle; each distinct one is stored and worked out once.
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
  // The vertex array with `bytes` of vertices and the triangles' indices, left bound.
  void Make(const void* vertices, std::size_t bytes, const std::vector<unsigned>& indices);

  unsigned _vertexArray = 0;
  unsigned _buffer = 0;
  unsigned _indices = 0;
  int _count = 0;  // of indices
};

}  // namespace engine::sdl
