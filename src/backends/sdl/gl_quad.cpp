/*
 * Keeps six fixed corners in a buffer and draws them as two triangles, once or in instances. Draw
 * relies on Bind having been called, and binding goes through GlState.
 */
#include "backends/sdl/gl_quad.h"

#include <epoxy/gl.h>

#include "backends/sdl/gl_state.h"

namespace engine::sdl {

GlQuad::GlQuad(float low, float high) {
  // Both triangles run counter-clockwise with y upwards, low-low to high-high being the edge they
  // share.
  const float corners[] = {low, low, high, low, high, high, low, low, high, high, low, high};
  glGenVertexArrays(1, &_vertexArray);
  glGenBuffers(1, &_buffer);
  GlState::Current().BindVertexArray(_vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, _buffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  GlState::Current().BindVertexArray(0);
}

GlQuad::~GlQuad() {
  GlState::Current().DeletedVertexArray(_vertexArray);
  glDeleteBuffers(1, &_buffer);
  glDeleteVertexArrays(1, &_vertexArray);
}

void GlQuad::Bind() const { GlState::Current().BindVertexArray(_vertexArray); }

void GlQuad::Draw(int instances) const {
  if (instances == 1) {
    glDrawArrays(GL_TRIANGLES, 0, 6);
  } else {
    // A count of 0 comes here too and draws nothing.
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, instances);
  }
}

}  // namespace engine::sdl
