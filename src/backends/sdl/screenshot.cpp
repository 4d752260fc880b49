/*
 * Reads the framebuffer back from OpenGL, turns the rows over into a second buffer, makes it
 * opaque and lets SDL_image write the file. It needs the GL context current on the calling thread.
 */
#include "backends/sdl/screenshot.h"

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

#include <cstring>
#include <vector>

namespace engine::sdl {

bool Screenshot::Save(const std::filesystem::path& file, int width, int height, std::string& error) {
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<unsigned char> pixels(row * static_cast<std::size_t>(height));
  // Rows are packed without padding, as `row` counts them, whatever alignment was set before.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // OpenGL's rows run bottom to top, a PNG's top to bottom; what alpha the window keeps is noise.
  std::vector<unsigned char> image(pixels.size());
  for (int y = 0; y < height; ++y) {
    // At height 720, image row 0 comes from pixel row 719.
    std::memcpy(&image[static_cast<std::size_t>(y) * row], &pixels[static_cast<std::size_t>(height - 1 - y) * row],
                row);
  }
  for (std::size_t i = 3; i < image.size(); i += 4) image[i] = 255;
  // The surface only borrows `image`, which must live until SDL_FreeSurface.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.data(), width, height, 32, static_cast<int>(row),
                                                            SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) {
    error = SDL_GetError();
    return false;
  }
  const bool saved = IMG_SavePNG(surface, file.string().c_str()) == 0;
  if (!saved) error = IMG_GetError();
  SDL_FreeSurface(surface);
  return saved;
}

}  // namespace engine::sdl
