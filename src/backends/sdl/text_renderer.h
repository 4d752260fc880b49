#pragma once
// Turns UI texts into pictures: lays the rich-text runs out with the font's measures, draws them
// with SDL2_ttf and keeps the picture until the text, its size or its colour changes. Fades do
// not redraw: the picture carries the colours, the alpha comes at drawing time.

#include <map>
#include <memory>
#include <string>

#include "backends/sdl/font_library.h"
#include "backends/sdl/gl_texture.h"
#include "platform/math.h"

namespace engine::ui {
class Text;
}

namespace engine::sdl {

class TextRenderer {
 public:
  explicit TextRenderer(FontLibrary& fonts) : _fonts(fonts) {}

  // A text's picture: its rectangle with a margin around it, for accents and descenders that
  // reach past the font's line.
  struct Picture {
    const GlTexture* Texture = nullptr;  // nullptr: nothing shows
    int Margin = 0;                      // pixels on every side
  };

  // The picture of `text` for a rectangle of `box` pixels at `scale` pixels per canvas unit.
  [[nodiscard]] Picture Render(const ui::Text& text, Vector2 box, float scale);
  // Drops the pictures of texts that were not drawn since the last call.
  void EndFrame();

 private:
  struct Entry {
    std::string Signature;
    std::unique_ptr<GlTexture> Texture;
    int Margin = 0;
    bool Used = true;
  };

  [[nodiscard]] std::unique_ptr<GlTexture> Draw(const ui::Text& text, int width, int height, float scale, int margin);

  FontLibrary& _fonts;
  std::map<const ui::Text*, Entry> _entries;
};

}  // namespace engine::sdl
