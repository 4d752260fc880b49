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

GlMesh::GlMesh(const PrimitiveMesh::Corners& corners) : _count(static_cast<int>(corners.Indices.size())) {
  glGenVertexArrays(1, &_vertexArray);
  glGenBuffers(1, &_buffer);
  glGenBuffers(1, &_indices);
  GlState::Current().BindVertexArray(_vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, _buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.Positions.size() * sizeof(Vector3)),
               corners.Positions.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);
  // The vertex array keeps its index buffer.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.Indices.size() * sizeof(unsigned)),
               corners.Indices.data(), GL_STATIC_DRAW);
  GlState::Current().BindVertexArray(0);
}

GlMesh::~GlMesh() {
  GlState::Current().DeletedVertexArray(_vertexArray);
  glDeleteBuffers(1, &_buffer);
  if (_indices != 0) glDeleteBuffers(1, &_indices);
  glDeleteVertexArrays(1, &_vertexArray);
}

void GlMesh::Bind() const { GlState::Current().BindVertexArray(_vertexArray); }

void GlMesh::DrawInstances(int count) const {
  if (_indices != 0) {
    glDrawElementsInstanced(GL_TRIANGLES, _count, GL_UNSIGNED_INT, nullptr, count);
  } else {
    glDrawArraysInstanced(GL_TRIANGLES, 0, _count, count);
  }
}

}  // namespace engine::sdl
