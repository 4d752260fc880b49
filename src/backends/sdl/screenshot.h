#pragma once
// Saves what was drawn into the current framebuffer as a PNG, before it is presented.

#include <filesystem>
#include <string>

namespace engine::sdl {

class Screenshot {
 public:
  Screenshot() = delete;

  // The whole `width` x `height` framebuffer, opaque; false with the reason in `error`.
  static bool Save(const std::filesystem::path& file, int width, int height, std::string& error);
};

}  // namespace engine::sdl
