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

  // A text's picture: the part of its rectangle that the letters cover, with a margin around
  // them for accents and descenders that reach past the font's line (and for a glow). Only that
  // part is kept, not the whole rectangle.
  struct Picture {
    const GlTexture* Texture = nullptr;  // nullptr: nothing shows
    int Margin = 0;                      // pixels around the rectangle the picture may reach into
    int Left = 0, Top = 0;               // pixels from the top left of the rectangle with its margin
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
    int Left = 0, Top = 0;
    bool Used = true;
  };

  // Draws the entry's picture of `text` (its texture, Left and Top).
  void Draw(const ui::Text& text, int width, int height, float scale, Entry& entry);

  FontLibrary& _fonts;
  std::map<const ui::Text*, Entry> _entries;
};

}  // namespace engine::sdl
