#pragma once
// Lays out the runs of a UI text in a rectangle: words wrap at the rectangle's width, "\n" breaks
// a line, lines that do not fit below are left out (the first line always shows), and the block
// is placed by the text's alignment. Positions are in pixels from the rectangle's top-left.

#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/ui/text.h"

namespace engine::sdl {

// A run with its style settled: a pixel size and a colour of its own.
struct StyledRun {
  std::string Text;
  bool Bold = false;
  int Size = 14;
  Color Tint = Color::white;
};

// What the layout needs to know of a font.
class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  [[nodiscard]] virtual float Width(const std::string& text, bool bold, int size) = 0;
  // Height above the baseline, and from one baseline to the next.
  [[nodiscard]] virtual float Ascent(bool bold, int size) = 0;
  [[nodiscard]] virtual float LineHeight(bool bold, int size) = 0;
};

class TextLayout {
 public:
  struct Piece {
    std::string Text;
    bool Bold = false;
    int Size = 14;
    Color Tint;
    float X = 0;
    float Top = 0;  // of the piece's own font box
    float Width = 0;
  };

  TextLayout() = delete;

  // Pieces in reading order, neighbours of one style on a line joined. `baseSize` is the size of
  // an empty line.
  [[nodiscard]] static std::vector<Piece> Lay(const std::vector<StyledRun>& runs, Vector2 box, ui::TextAnchor anchor,
                                              int baseSize, FontMetrics& metrics);
};

}  // namespace engine::sdl
