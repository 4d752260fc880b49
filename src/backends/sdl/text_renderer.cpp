/*
 * Turns UI texts into textures and keeps one for each text object until its signature changes.
 * Render looks up the entry and, when it is stale, has Draw lay the text out in pixels, paint it
 * on a surface with a margin on each side and upload only the covered part. EndFrame belongs after
 * a frame's Render calls: it drops the entries that none of them asked for. Without a font, bars
 * and estimated measures take the place of letters, so the layout still works.
 */
#include "backends/sdl/text_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "backends/sdl/text_layout.h"
#include "platform/ui/text.h"

namespace engine::sdl {
namespace {

// Limits each side of the layout area in pixels; the margins come on top of it.
constexpr int LargestPicture = 4096;

// Measures of the font files, or of the stand-in bars when there is no font.
class TtfMetrics final : public FontMetrics {
 public:
  explicit TtfMetrics(FontLibrary& fonts) : _fonts(fonts) {}

  float Width(const std::string& text, bool bold, int size) override {
    int w = 0;
    if (TTF_Font* font = _fonts.Get(bold, size)) {
      TTF_SizeUTF8(font, text.c_str(), &w, nullptr);
      return static_cast<float>(w);
    }
    // Skips UTF-8 continuation bytes, so a two-byte letter counts once. Four letters at size 20
    // measure 0.55 * 20 * 4 = 44.
    const auto letters = std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; });
    return 0.55f * static_cast<float>(size) * static_cast<float>(letters);
  }
  float Ascent(bool bold, int size) override {
    TTF_Font* font = _fonts.Get(bold, size);
    return font != nullptr ? static_cast<float>(TTF_FontAscent(font)) : 0.8f * static_cast<float>(size);
  }
  float LineHeight(bool bold, int size) override {
    TTF_Font* font = _fonts.Get(bold, size);
    // Some fonts reach lower than their line skip: a last line keeps its descenders.
    return font != nullptr ? static_cast<float>(std::max(TTF_FontLineSkip(font), TTF_FontHeight(font)))
                           : 1.2f * static_cast<float>(size);
  }

 private:
  FontLibrary& _fonts;
};

// Clamping first keeps the result within a byte; 0.5 gives 127.5, which rounds to 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

// Copies a glyph picture in where it is more opaque than what is there: straight alpha stays
// straight, which SDL's own blending onto a clear surface would not keep.
void Stamp(SDL_Surface& target, SDL_Surface& piece, int left, int top) {
  // RGBA32 puts the bytes in the order R, G, B, A on any machine, so alpha is at offset 3 below.
  // If the conversion fails, the piece is left out.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(&piece, SDL_PIXELFORMAT_RGBA32, 0);
  if (rgba == nullptr) return;
  for (int y = 0; y < rgba->h; ++y) {
    const int ty = top + y;
    if (ty < 0 || ty >= target.h) continue;
    const auto* from = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
    auto* to = static_cast<Uint8*>(target.pixels) + ty * target.pitch;
    for (int x = 0; x < rgba->w; ++x) {
      const int tx = left + x;
      if (tx < 0 || tx >= target.w) continue;
      // Where pieces overlap, the whole pixel with the higher alpha wins: 200 replaces 120, and an
      // equal one changes nothing.
      if (from[x * 4 + 3] > to[tx * 4 + 3]) SDL_memcpy(to + tx * 4, from + x * 4, 4);
    }
  }
  SDL_FreeSurface(rgba);
}

// Draws the piece as a bar where its words would be; the bar's rectangle.
SDL_Rect Bar(SDL_Surface& target, const TextLayout::Piece& piece) {
  // A size of 20 gives a bar 10 high, starting 5 below the piece's top; the height never falls
  // below 1.
  const int size = piece.Size;
  const SDL_Rect bar{static_cast<int>(piece.X), static_cast<int>(piece.Top) + size / 4, static_cast<int>(piece.Width),
                     std::max(1, size / 2)};
  const Color c = piece.Tint;
  SDL_FillRect(&target, &bar, SDL_MapRGBA(target.format, Channel(c.r), Channel(c.g), Channel(c.b), 160));
  return bar;
}

// Holds what a redraw depends on. The colour's alpha is left out because Draw paints with opaque
// tints, so a fade alone keeps the texture.
std::string SignatureOf(const ui::Text& text, int width, int height, float scale) {
  const Color c = text.Color;
  return text.GetText() + '\0' + std::to_string(text.FontSize) + ',' +
         std::to_string(static_cast<int>(text.Alignment)) + ',' + (text.RichText ? '1' : '0') + ',' +
         std::to_string(width) + 'x' + std::to_string(height) + '@' + std::to_string(scale) + ',' +
         std::to_string(c.r) + ',' + std::to_string(c.g) + ',' + std::to_string(c.b);
}

}  // namespace

TextRenderer::Picture TextRenderer::Render(const ui::Text& text, Vector2 box, float scale) {
  const int width = std::min(static_cast<int>(std::ceil(box.x)), LargestPicture);
  const int height = std::min(static_cast<int>(std::ceil(box.y)), LargestPicture);
  // Returns before the entry is touched, so a text that has become empty loses its old texture at
  // EndFrame.
  if (width <= 0 || height <= 0 || text.GetText().empty()) return {};
  const std::string signature = SignatureOf(text, width, height, scale);
  Entry& entry = _entries[&text];
  entry.Used = true;
  // A missing texture counts as stale, so a drawing that failed is tried again at the next call.
  if (entry.Signature != signature || !entry.Texture) {
    entry.Signature = signature;
    // Enough for what reaches above and below a line in the largest size of the text.
    int largest = text.FontSize;
    for (const ui::TextRun& run : text.Runs()) largest = std::max(largest, run.Size);
    // In pixels, and set before Draw, which reads it: size 14 at scale 2 gives 8.4, rounded up to
    // 9.
    entry.Margin = static_cast<int>(std::ceil(0.3f * static_cast<float>(largest) * scale));
    Draw(text, width, height, scale, entry);
  }
  return {entry.Texture.get(), entry.Margin, entry.Left, entry.Top};
}

void TextRenderer::EndFrame() {
  // Erasing comes before the flags are cleared; the other way round every entry would go.
  std::erase_if(_entries, [](const auto& item) { return !item.second.Used; });
  for (auto& [text, entry] : _entries) entry.Used = false;
}

void TextRenderer::Draw(const ui::Text& text, int width, int height, float scale, Entry& entry) {
  const int margin = entry.Margin;
  // Released first, so a drawing that fails leaves no picture of the old text.
  entry.Texture.reset();
  // Never 0, even for a small size at a small scale; 14 at 1.5 gives 21.
  const auto pixels = [scale](int units) { return std::max(1, static_cast<int>(std::lround(units * scale))); };
  const Color own{text.Color.r, text.Color.g, text.Color.b, 1};
  std::vector<StyledRun> runs;
  for (const ui::TextRun& run : text.Runs()) {
    const Color tint = run.Color ? Color(run.Color->r, run.Color->g, run.Color->b, 1) : own;
    // A run with no size of its own, 0 or less, takes the text's.
    runs.push_back({run.Text, run.Bold, pixels(run.Size > 0 ? run.Size : text.FontSize), tint});
  }
  TtfMetrics metrics(_fonts);
  const auto pieces = TextLayout::Lay(runs, {static_cast<float>(width), static_cast<float>(height)}, text.Alignment,
                                      pixels(text.FontSize), metrics);
  SDL_Surface* target =
      SDL_CreateRGBSurfaceWithFormat(0, width + 2 * margin, height + 2 * margin, 32, SDL_PIXELFORMAT_RGBA32);
  if (target == nullptr) return;
  // Clear, but in the text's own colour: a filtered sample at a letter's edge then mixes with that
  // colour and not with black.
  SDL_FillRect(target, nullptr, SDL_MapRGBA(target->format, Channel(own.r), Channel(own.g), Channel(own.b), 0));
  // What the letters (or bars) cover, in the picture's pixels.
  SDL_Rect ink{0, 0, 0, 0};
  // SDL's union ignores an empty rectangle, so the first piece sets the ink without pulling in the
  // corner at 0, 0.
  const auto cover = [&ink](const SDL_Rect& piece) { SDL_UnionRect(&ink, &piece, &ink); };
  for (TextLayout::Piece piece : pieces) {
    // The layout starts at the box's corner, which lies one margin inside the surface.
    piece.X += static_cast<float>(margin);
    piece.Top += static_cast<float>(margin);
    TTF_Font* font = _fonts.Get(piece.Bold, piece.Size);
    if (font == nullptr) {
      cover(Bar(*target, piece));
      continue;
    }
    const SDL_Color color{Channel(piece.Tint.r), Channel(piece.Tint.g), Channel(piece.Tint.b), 255};
    // A piece that cannot be rendered is skipped and the others still appear.
    if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, piece.Text.c_str(), color)) {
      const SDL_Rect at{static_cast<int>(std::lround(piece.X)), static_cast<int>(std::lround(piece.Top)), glyphs->w,
                        glyphs->h};
      Stamp(*target, *glyphs, at.x, at.y);
      cover(at);
      SDL_FreeSurface(glyphs);
    }
  }
  // Only the covered part with the margin around it is kept: the rest is clear.
  const SDL_Rect whole{0, 0, target->w, target->h};
  const SDL_Rect grown{ink.x - margin, ink.y - margin, ink.w + 2 * margin, ink.h + 2 * margin};
  SDL_Rect kept{0, 0, 0, 0};
  // A text that covers nothing gets no texture, and Render then returns a null one.
  if (!SDL_RectEmpty(&ink) && SDL_IntersectRect(&grown, &whole, &kept) == SDL_TRUE) {
    // This surface borrows the target's pixels, starting at the kept corner with four bytes per
    // pixel and the target's pitch. The target must therefore stay alive until the upload is done.
    SDL_Surface* part =
        SDL_CreateRGBSurfaceWithFormatFrom(static_cast<Uint8*>(target->pixels) + kept.y * target->pitch + kept.x * 4,
                                           kept.w, kept.h, 32, target->pitch, SDL_PIXELFORMAT_RGBA32);
    if (part != nullptr) {
      entry.Texture = GlTexture::FromSurface(*part);
      // The kept part's corner within the full picture, margins included, so the caller can place
      // the smaller texture.
      entry.Left = kept.x;
      entry.Top = kept.y;
      SDL_FreeSurface(part);
    }
  }
  SDL_FreeSurface(target);
}

}  // namespace engine::sdl
