#include "backends/sdl/gl_mesh.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace engine::sdl {

GlMesh::GlMesh(const std::vector<MeshVertex>& vertices) : _count(static_cast<int>(vertices.size())) {
  glGenVertexArrays(1, &_vertexArray);
  glGenBuffers(1, &_buffer);
  glBindVertexArray(_vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, _buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, Position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, Normal)));
  glBindVertexArray(0);
}

GlMesh::~GlMesh() {
  glDeleteBuffers(1, &_buffer);
  glDeleteVertexArrays(1, &_vertexArray);
}

void GlMesh::Draw() const {
  glBindVertexArray(_vertexArray);
  glDrawArrays(GL_TRIANGLES, 0, _count);
}

}  // namespace engine::sdl
