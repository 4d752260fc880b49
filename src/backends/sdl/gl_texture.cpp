/*
 * Copies an SDL surface into a texture and owns the texture's name until destruction. FromSurface
 * converts to one pixel format, uploads and sets the sampling; binding goes through GlState.
 */
#include "backends/sdl/gl_texture.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "backends/sdl/gl_state.h"

namespace engine::sdl {

std::unique_ptr<GlTexture> GlTexture::FromSurface(SDL_Surface& surface, bool smooth) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (rgba == nullptr) return nullptr;
  GLuint name = 0;
  glGenTextures(1, &name);
  // Replaces whatever was bound to unit 0 and leaves this texture there.
  GlState::Current().BindTexture(0, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Counted in pixels of 4 bytes, as SDL may pad rows: a pitch of 16 gives 4, even for a width of
  // 3.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
  // This setting outlasts the call and would skew later uploads that expect packed rows.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  // There are no mipmaps, and the default minifying filter would need them for the texture to be
  // complete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  auto texture = std::make_unique<GlTexture>(name, rgba->w, rgba->h);
  SDL_FreeSurface(rgba);
  return texture;
}

GlTexture::~GlTexture() {
  GlState::Current().Deleted(_name);
  glDeleteTextures(1, &_name);
}

void GlTexture::Bind(int unit) const { GlState::Current().BindTexture(unit, _name); }

}  // namespace engine::sdl
