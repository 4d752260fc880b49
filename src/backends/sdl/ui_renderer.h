#pragma once
// Draws every canvas over the 3D view: images (sprite or plain, with their fill amounts) and
// texts, bottom first as the canvas registry orders them, each in its screen rectangle turned as
// its layout turns it, with the alpha of its fade and panel groups; a text whose material has
// the "GLOW_ON" keyword glows ("_GlowColor", else a warm white). Only reads the world.

#include <array>
#include <memory>
#include <optional>

#include "backends/sdl/font_library.h"
#include "backends/sdl/gl_quad.h"
#include "backends/sdl/gl_shader.h"
#include "backends/sdl/material_look.h"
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

  // A turn about a point of the screen.
  struct Turn {
    Vector2 Centre;
    float Cos = 1;
    float Sin = 0;
  };

 private:
  struct Look {
    Color Tint;
    int Fill = 0;  // 0 none, else 1 + ui::FillMethod
    float Amount = 1;
    UiRenderer::Turn Turn;
    std::optional<Color> Glow;  // none: no glow
    float GlowReach = 0;        // pixels
  };

  void Quad(const ui::Rect& rect, const GlTexture& texture, const Look& look);
  // The shader of a look (plain, filled or glowing), compiled when first drawn with.
  [[nodiscard]] GlShader& ShaderFor(const Look& look);

  std::array<std::unique_ptr<GlShader>, 3> _shaders;
  GlShader* _current = nullptr;
  Vector2 _screen;
  TextureLibrary _textures;
  FontLibrary _fonts;
  TextRenderer _texts;
  GlQuad _quad;
};

}  // namespace engine::sdl
