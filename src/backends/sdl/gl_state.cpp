/*
 * Keeps a copy of OpenGL's pipeline state and calls the driver only where a request differs from
 * it. Each setter compares, calls and then remembers, so the copy holds only while these states
 * are changed through here. Code that deletes a texture, program, vertex array or framebuffer has
 * to report it with the matching Deleted method. Differences checks the copy against the driver.
 */
#include "backends/sdl/gl_state.h"

#include <epoxy/gl.h>

#include <string>

namespace engine::sdl {

// One object for the whole process, whichever context is current; it is created at the first call.
GlState& GlState::Current() {
  static GlState state;
  return state;
}

// Changes only the memory and calls nothing in OpenGL, so it is right just for a context still at
// its defaults.
void GlState::Reset() { *this = GlState(); }

void GlState::SetBlend(bool alpha) {
  // The blend function is left until blending is first wanted. Nothing here changes it afterwards,
  // so later calls only switch blending on and off.
  if (alpha && !_blendFunction) {
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _blendFunction = true;
  }
  if (alpha == _blend) return;
  alpha ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
  _blend = alpha;
}

// With the test off OpenGL writes no depth either, whatever the mask says; Always passes every
// fragment and can still write.
void GlState::SetDepth(DepthTest test, bool write) {
  if (test != _depthTest) {
    if (test == DepthTest::Off) {
      glDisable(GL_DEPTH_TEST);
    } else if (_depthTest == DepthTest::Off) {
      glEnable(GL_DEPTH_TEST);
    }
    _depthTest = test;
  }
  const unsigned function = test == DepthTest::Always ? GL_ALWAYS : GL_LEQUAL;
  // The function is left alone while the test is off. From the defaults, LessEqual enables the
  // test and replaces GL_LESS; after Off, a second LessEqual only enables it again.
  if (test != DepthTest::Off && function != _depthFunction) {
    glDepthFunc(function);
    _depthFunction = function;
  }
  if (write != _depthWrite) {
    glDepthMask(write ? GL_TRUE : GL_FALSE);
    _depthWrite = write;
  }
}

void GlState::SetCull(Cull cull) {
  if (cull == _cull) return;
  if (cull == Cull::None) {
    glDisable(GL_CULL_FACE);
  } else {
    if (_cull == Cull::None) glEnable(GL_CULL_FACE);
    // The face outlives a spell of Cull::None: Front, None, Front calls glCullFace once, while
    // Front, None, Back calls it again for the back.
    if ((cull == Cull::Front) != _cullFront) {
      _cullFront = cull == Cull::Front;
      glCullFace(_cullFront ? GL_FRONT : GL_BACK);
    }
  }
  _cull = cull;
}

void GlState::SetClockwiseFront(bool clockwise) {
  if (clockwise == _clockwise) return;
  glFrontFace(clockwise ? GL_CW : GL_CCW);
  _clockwise = clockwise;
}

void GlState::UseProgram(unsigned program) {
  if (program == _program) return;
  glUseProgram(program);
  _program = program;
}

void GlState::BindVertexArray(unsigned vertexArray) {
  if (vertexArray == _vertexArray) return;
  glBindVertexArray(vertexArray);
  _vertexArray = vertexArray;
}

// The unit has to be from 0 to Units - 1, as it indexes _textures unchecked.
void GlState::BindTexture(int unit, unsigned texture) {
  // Done even when the texture is already bound there, since an upload that follows acts on the
  // active unit.
  if (unit != _activeUnit) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    _activeUnit = unit;
  }
  if (_textures[unit] == texture) return;
  glBindTexture(GL_TEXTURE_2D, texture);
  _textures[unit] = texture;
}

void GlState::BindFramebuffers(unsigned read, unsigned draw) {
  // One call sets both targets. With 0 and 0 remembered, a request for 5 and 5 takes this way; 5
  // and 0 binds only the read side below.
  if (read == draw && (read != _readFramebuffer || draw != _drawFramebuffer)) {
    glBindFramebuffer(GL_FRAMEBUFFER, draw);
  } else {
    if (read != _readFramebuffer) glBindFramebuffer(GL_READ_FRAMEBUFFER, read);
    if (draw != _drawFramebuffer) glBindFramebuffer(GL_DRAW_FRAMEBUFFER, draw);
  }
  _readFramebuffer = read;
  _drawFramebuffer = draw;
}

void GlState::Viewport(int width, int height) {
  // The remembered size starts at -1, which no real size equals, so the first call gets through.
  if (width == _viewport[0] && height == _viewport[1]) return;
  glViewport(0, 0, width, height);
  _viewport[0] = width;
  _viewport[1] = height;
}

std::string GlState::Differences() const {
  std::string out;
  const auto compare = [&out](const char* what, GLint actual, GLint remembered) {
    if (actual != remembered) {
      out += std::string(what) + ": " + std::to_string(actual) + ", remembered " + std::to_string(remembered) + "\n";
    }
  };
  const auto integer = [](GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
  };
  compare("blend", glIsEnabled(GL_BLEND), _blend ? 1 : 0);
  compare("depth test", glIsEnabled(GL_DEPTH_TEST), _depthTest != DepthTest::Off ? 1 : 0);
  // The function is compared only while the test is on, because SetDepth puts off changing it
  // until then.
  if (_depthTest != DepthTest::Off)
    compare("depth function", integer(GL_DEPTH_FUNC), static_cast<GLint>(_depthFunction));
  GLboolean depthWrite = GL_FALSE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
  compare("depth writes", depthWrite, _depthWrite ? 1 : 0);
  compare("culling", glIsEnabled(GL_CULL_FACE), _cull != Cull::None ? 1 : 0);
  if (_cull != Cull::None) compare("culled face", integer(GL_CULL_FACE_MODE), _cullFront ? GL_FRONT : GL_BACK);
  compare("front face", integer(GL_FRONT_FACE), _clockwise ? GL_CW : GL_CCW);
  compare("program", integer(GL_CURRENT_PROGRAM), static_cast<GLint>(_program));
  compare("vertex array", integer(GL_VERTEX_ARRAY_BINDING), static_cast<GLint>(_vertexArray));
  compare("read framebuffer", integer(GL_READ_FRAMEBUFFER_BINDING), static_cast<GLint>(_readFramebuffer));
  compare("draw framebuffer", integer(GL_DRAW_FRAMEBUFFER_BINDING), static_cast<GLint>(_drawFramebuffer));
  compare("active unit", integer(GL_ACTIVE_TEXTURE) - GL_TEXTURE0, _activeUnit);
  for (int unit = 0; unit < Units; ++unit) {
    // Texture bindings can be read only for the active unit, so the loop steps through them with
    // direct calls that leave _activeUnit alone.
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    compare(("texture of unit " + std::to_string(unit)).c_str(), integer(GL_TEXTURE_BINDING_2D),
            static_cast<GLint>(_textures[unit]));
  }
  // Back to the remembered unit, or the check itself would make the memory wrong.
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(_activeUnit));
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  // Until Viewport has been called there is no known size to compare: a new context takes its
  // window's.
  if (_viewport[0] >= 0) {
    compare("viewport width", viewport[2], _viewport[0]);
    compare("viewport height", viewport[3], _viewport[1]);
  }
  return out;
}

// OpenGL unbinds a deleted texture from the current context's units. If 7 stayed remembered and a
// new texture were named 7, BindTexture would skip the bind and the upload would miss it.
void GlState::Deleted(unsigned texture) {
  for (unsigned& bound : _textures) {
    if (bound == texture) bound = 0;
  }
}

void GlState::DeletedProgram(unsigned program) {
  if (_program == program) _program = 0;
}

void GlState::DeletedVertexArray(unsigned vertexArray) {
  if (_vertexArray == vertexArray) _vertexArray = 0;
}

// A deleted framebuffer that was bound leaves the window's bound in its place.
void GlState::DeletedFramebuffer(unsigned framebuffer) {
  if (_readFramebuffer == framebuffer) _readFramebuffer = 0;
  if (_drawFramebuffer == framebuffer) _drawFramebuffer = 0;
}

}  // namespace engine::sdl
