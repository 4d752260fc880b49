/*
 * Puts indexed triangles into GPU buffers and draws them in instances. Both constructors go
 * through Make, which fills the buffers and leaves the vertex array bound, then describe their own
 * vertex layout and unbind it. Binding goes through GlState, so that its memory of the bound
 * vertex array stays right.
 */
#include "backends/sdl/gl_mesh.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "backends/sdl/gl_state.h"

namespace engine::sdl {

GlMesh::GlMesh(const std::vector<MeshVertex>& vertices) {
  const PrimitiveMesh::Shared shared = PrimitiveMesh::SharedVertices(vertices);
  Make(shared.Vertices.data(), shared.Vertices.size() * sizeof(MeshVertex), shared.Indices);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, Position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, Normal)));
  // Unbound so that a later index buffer binding cannot replace this mesh's own.
  GlState::Current().BindVertexArray(0);
}

GlMesh::GlMesh(const PrimitiveMesh::Corners& corners) {
  Make(corners.Positions.data(), corners.Positions.size() * sizeof(Vector3), corners.Indices);
  glEnableVertexAttribArray(0);
  // Positions only, tightly packed; location 1 stays disabled in this vertex array.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);
  GlState::Current().BindVertexArray(0);
}

void GlMesh::Make(const void* vertices, std::size_t bytes, const std::vector<unsigned>& indices) {
  _count = static_cast<int>(indices.size());
  glGenVertexArrays(1, &_vertexArray);
  glGenBuffers(1, &_buffer);
  glGenBuffers(1, &_indices);
  GlState::Current().BindVertexArray(_vertexArray);
  // The array buffer has to stay bound after Make: glVertexAttribPointer ties each attribute to
  // the buffer bound when it is called.
  glBindBuffer(GL_ARRAY_BUFFER, _buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), vertices, GL_STATIC_DRAW);
  // The vertex array keeps its index buffer.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)), indices.data(),
               GL_STATIC_DRAW);
}

GlMesh::~GlMesh() {
  // OpenGL falls back to vertex array 0 when the bound one is deleted, and the remembered binding
  // has to follow.
  GlState::Current().DeletedVertexArray(_vertexArray);
  glDeleteBuffers(1, &_buffer);
  glDeleteBuffers(1, &_indices);
  glDeleteVertexArrays(1, &_vertexArray);
}

void GlMesh::Bind() const { GlState::Current().BindVertexArray(_vertexArray); }

void GlMesh::DrawInstances(int count) const {
  // The null pointer is an offset: indices are read from the start of the bound vertex array's
  // index buffer.
  glDrawElementsInstanced(GL_TRIANGLES, _count, GL_UNSIGNED_INT, nullptr, count);
}

}  // namespace engine::sdl
