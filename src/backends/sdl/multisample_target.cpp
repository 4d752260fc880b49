/*
 * Keeps one multisampled framebuffer with its color and depth buffers, made on the first Begin and
 * remade when the size changes. The scene is drawn between a Begin that returned true and End,
 * which copies the result to the window and leaves the window's framebuffer bound.
 */
#include "backends/sdl/multisample_target.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>

#include "backends/sdl/gl_state.h"
#include "platform/log.h"

namespace engine::sdl {

bool MultisampleTarget::SoftwareRenderer() {
  const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos ||
         renderer.find("SwiftShader") != std::string::npos;
}

bool MultisampleTarget::WindowHasSamples() {
  GLint samples = 0;
  glGetIntegerv(GL_SAMPLES, &samples);
  return samples > 1;
}

MultisampleTarget::~MultisampleTarget() { Drop(); }

void MultisampleTarget::Drop() {
  // _framebuffer stands for all three objects, since Begin makes them together.
  if (_framebuffer == 0) return;
  // Told before the deletion, because OpenGL unbinds a deleted framebuffer and may give its name
  // out again.
  GlState::Current().DeletedFramebuffer(_framebuffer);
  glDeleteFramebuffers(1, &_framebuffer);
  glDeleteRenderbuffers(1, &_color);
  glDeleteRenderbuffers(1, &_depth);
  _framebuffer = _color = _depth = 0;
}

bool MultisampleTarget::Begin(int width, int height) {
  // A failure is remembered, so it is logged once and not retried on each call.
  if (_unavailable) return false;
  GlState& state = GlState::Current();
  if (_framebuffer == 0 || width != _width || height != _height) {
    Drop();
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // A limit of 8 gives 4 samples and a limit of 2 gives 2; below 2 there is nothing to smooth
    // with.
    const int samples = std::min(MostSamples, static_cast<int>(most));
    if (samples < 2) {
      Log::Warning("Smooth edges: the OpenGL context offers no samples");
      _unavailable = true;
      return false;
    }
    _width = width;
    _height = height;
    glGenRenderbuffers(1, &_color);
    glBindRenderbuffer(GL_RENDERBUFFER, _color);
    // The window's own format: a resolving blit must not convert.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGB8, width, height);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &_framebuffer);
    state.BindFramebuffer(_framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Log::Warning("Smooth edges: the multisampled framebuffer is not complete");
      // The window's framebuffer is bound again before Drop, so the caller can draw straight into
      // it after false.
      state.BindFramebuffer(0);
      Drop();
      _unavailable = true;
      return false;
    }
  }
  state.BindFramebuffer(_framebuffer);
  return true;
}

void MultisampleTarget::End() {
  GlState& state = GlState::Current();
  state.BindFramebuffers(_framebuffer, 0);
  // Resolving samples needs source and destination rectangles of equal size. Depth is not copied.
  glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  state.BindFramebuffer(0);
}

}  // namespace engine::sdl
