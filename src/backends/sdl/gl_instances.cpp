/*
 * Feeds per-instance attributes to instanced draws from one buffer. Upload replaces the buffer's
 * contents, and each Draw points the mesh's vertex array at its own run of them, so Upload has to
 * come before the draws that read it.
 */
#include "backends/sdl/gl_instances.h"

#include <epoxy/gl.h>

#include <cstdint>

#include "backends/sdl/gl_mesh.h"

namespace engine::sdl {

GlInstances::GlInstances(std::initializer_list<Attribute> layout) : _layout(layout) {
  for (const Attribute& a : _layout) _stride += a.Floats;
  glGenBuffers(1, &_buffer);
}

GlInstances::~GlInstances() { glDeleteBuffers(1, &_buffer); }

void GlInstances::Upload(const std::vector<float>& instances) {
  glBindBuffer(GL_ARRAY_BUFFER, _buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(float)), instances.data(),
               GL_STREAM_DRAW);
}

void GlInstances::Draw(const GlMesh& mesh, int first, int count) const {
  mesh.Bind();
  glBindBuffer(GL_ARRAY_BUFFER, _buffer);
  const auto bytes = static_cast<GLsizei>(_stride * sizeof(float));
  // With attributes of 4 and 3 floats the stride is 28 bytes: first = 2 starts at byte 56, and its
  // second attribute at 72.
  std::uintptr_t offset = static_cast<std::uintptr_t>(first) * static_cast<std::uintptr_t>(bytes);
  for (const Attribute& a : _layout) {
    const auto location = static_cast<GLuint>(a.Location);
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, a.Floats, GL_FLOAT, GL_FALSE, bytes, reinterpret_cast<const void*>(offset));
    // Steps once per copy instead of once per vertex.
    glVertexAttribDivisor(location, 1);
    offset += static_cast<std::uintptr_t>(a.Floats) * sizeof(float);
  }
  mesh.DrawInstances(count);
}

}  // namespace engine::sdl
