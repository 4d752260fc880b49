#pragma once
// A 2D texture made from an SDL surface (any pixel format), straight alpha.

#include <memory>

struct SDL_Surface;

namespace engine::sdl {

class GlTexture {
 public:
  // nullptr when the surface cannot be converted. Not smooth: each pixel a crisp square.
  [[nodiscard]] static std::unique_ptr<GlTexture> FromSurface(SDL_Surface& surface, bool smooth = true);
  GlTexture(unsigned name, int width, int height) : _name(name), _width(width), _height(height) {}
  ~GlTexture();
  GlTexture(const GlTexture&) = delete;
  GlTexture& operator=(const GlTexture&) = delete;

  void Bind(int unit = 0) const;
  [[nodiscard]] int Width() const { return _width; }
  [[nodiscard]] int Height() const { return _height; }

 private:
  unsigned _name;
  int _width;
  int _height;
};

}  // namespace engine::sdl
