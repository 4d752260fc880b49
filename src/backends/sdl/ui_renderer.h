#pragma once
// Draws every canvas over the 3D view: images (sprite or plain, with their fill amounts) and
// texts, bottom first as the canvas registry orders them, each in its screen rectangle with the
// alpha of its fade and panel groups. Only reads the world.

#include "backends/sdl/font_library.h"
#include "backends/sdl/gl_quad.h"
#include "backends/sdl/gl_shader.h"
#include "backends/sdl/text_renderer.h"
#include "backends/sdl/texture_library.h"
#include "platform/math.h"
#include "platform/ui/rect.h"

namespace engine {
class Resources;
class World;
}  // namespace engine

namespace engine::sdl {

class UiRenderer {
 public:
  explicit UiRenderer(const Resources& resources);

  void Draw(World& world, int width, int height);

 private:
  // Fill: 0 none, else 1 + ui::FillMethod.
  void Quad(const ui::Rect& rect, const GlTexture& texture, Color tint, int fill, float amount);

  GlShader _plain;
  GlShader _filled;
  GlShader* _current = nullptr;
  Vector2 _screen;
  TextureLibrary _textures;
  FontLibrary _fonts;
  TextRenderer _texts;
  GlQuad _quad;
};

}  // namespace engine::sdl
