#pragma once
// Pictures of the UI by resource path ("Sprites/Star" finds Sprites/Star.png or .jpg), loaded on
// first use and kept. A missing or unreadable picture is logged once and drawn as a pink and
// white checkerboard, so that it shows.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "backends/sdl/gl_texture.h"

namespace engine {
class Resources;
}

namespace engine::sdl {

class TextureLibrary {
 public:
  explicit TextureLibrary(const Resources& resources) : _resources(resources) {}

  [[nodiscard]] const GlTexture& Get(std::string_view path);
  // One white pixel: what a plain rectangle is drawn with.
  [[nodiscard]] const GlTexture& White();

 private:
  [[nodiscard]] std::unique_ptr<GlTexture> Load(std::string_view path) const;
  [[nodiscard]] const GlTexture& StandIn();

  const Resources& _resources;
  std::map<std::string, std::unique_ptr<GlTexture>, std::less<>> _textures;  // nullptr: missing
  std::unique_ptr<GlTexture> _white;
  std::unique_ptr<GlTexture> _standIn;
};

}  // namespace engine::sdl
