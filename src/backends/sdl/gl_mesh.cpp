#include "backends/sdl/gl_mesh.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "backends/sdl/gl_state.h"

namespace engine::sdl {

GlMesh::GlMesh(const std::vector<MeshVertex>& vertices) : _count(static_cast<int>(vertices.size())) {
  glGenVertexArrays(1, &_vertexArray);
  glGenBuffers(1, &_buffer);
  GlState::Current().BindVertexArray(_vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, _buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, Position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, Normal)));
  GlState::Current().BindVertexArray(0);
}

GlMesh::~GlMesh() {
  GlState::Current().DeletedVertexArray(_vertexArray);
  glDeleteBuffers(1, &_buffer);
  glDeleteVertexArrays(1, &_vertexArray);
}

void GlMesh::Draw() const {
  GlState::Current().BindVertexArray(_vertexArray);
  glDrawArrays(GL_TRIANGLES, 0, _count);
}

}  // namespace engine::sdl
