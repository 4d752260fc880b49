#pragma once
// Triangles on the GPU: a vertex array of positions (location 0) and normals (location 1).

#include <vector>

#include "backends/sdl/primitive_mesh.h"

namespace engine::sdl {

class GlMesh {
 public:
  explicit GlMesh(const std::vector<MeshVertex>& vertices);
  ~GlMesh();
  GlMesh(const GlMesh&) = delete;
  GlMesh& operator=(const GlMesh&) = delete;

  void Draw() const;

 private:
  unsigned _vertexArray = 0;
  unsigned _buffer = 0;
  int _count = 0;
};

}  // namespace engine::sdl
