/*
 * Cuts styled runs into fragments, packs these into lines, then drops the lines that overflow and
 * moves the rest into place. A word can change style midway, so Lay gathers its fragments and
 * hands them to LineBuilder together. Fragments point at the runs and the builder points at the
 * fragments, so neither vector may change until Finish has returned.
 */
#include "backends/sdl/text_layout.h"

#include <algorithm>

namespace engine::sdl {
namespace {

// A stretch of one style without a break inside: part of a word, a space, or a line break.
struct Fragment {
  enum class Kind { Word, Space, Break };
  Kind Type;
  const StyledRun* Style;
  std::string Text;
};

// Styles are told apart by the run's address. Bytes of a multi-byte UTF-8 letter never equal a
// space or newline, so they stay in order inside a word.
std::vector<Fragment> Split(const std::vector<StyledRun>& runs) {
  std::vector<Fragment> out;
  for (const StyledRun& run : runs) {
    for (const char c : run.Text) {
      const Fragment::Kind kind = c == '\n'  ? Fragment::Kind::Break
                                  : c == ' ' ? Fragment::Kind::Space
                                             : Fragment::Kind::Word;
      // Breaks are never merged, so two newlines in a row leave an empty line between them.
      if (kind != Fragment::Kind::Break && !out.empty() && out.back().Type == kind && out.back().Style == &run) {
        out.back().Text += c;
      } else {
        out.push_back({kind, &run, kind == Fragment::Kind::Break ? std::string() : std::string(1, c)});
      }
    }
  }
  return out;
}

struct Line {
  std::vector<TextLayout::Piece> Pieces;
  float Width = 0;
  float Ascent = 0;
  float Height = 0;
};

class LineBuilder {
 public:
  LineBuilder(float maxWidth, int baseSize, FontMetrics& metrics)
      : _maxWidth(maxWidth), _baseSize(baseSize), _metrics(metrics) {}

  void Word(const std::vector<const Fragment*>& parts) {
    float width = 0;
    for (const Fragment* f : parts) width += Measure(*f);
    float spaces = 0;
    for (const Fragment* f : _pendingSpaces) spaces += Measure(*f);
    // A word that does not fit goes to a new line; one longer than a whole line stays alone.
    if (!_line.Pieces.empty() && _line.Width + spaces + width > _maxWidth) {
      // The waiting spaces are dropped at a wrap: with a width of 100, a line of 60, a space of 5
      // and a word of 40 make 105, and the word starts the next line at 0.
      EndLine();
    } else {
      for (const Fragment* f : _pendingSpaces) Append(*f);
    }
    _pendingSpaces.clear();
    for (const Fragment* f : parts) Append(*f);
  }
  // Spaces wait for a following word, so those at a line's end add nothing to its width and do not
  // shift centred text.
  void Space(const Fragment& f) { _pendingSpaces.push_back(&f); }
  void EndLine() {
    if (_line.Pieces.empty()) {
      _line.Ascent = _metrics.Ascent(false, _baseSize);
      _line.Height = _metrics.LineHeight(false, _baseSize);
    }
    _lines.push_back(std::move(_line));
    // A move leaves the old width and heights in place, so the line is reset for the next one.
    _line = Line();
    _pendingSpaces.clear();
  }
  [[nodiscard]] std::vector<Line> Finish() {
    // A newline at the very end adds no empty line after it.
    if (!_line.Pieces.empty()) EndLine();
    return std::move(_lines);
  }

 private:
  float Measure(const Fragment& f) { return _metrics.Width(f.Text, f.Style->Bold, f.Style->Size); }
  void Append(const Fragment& f) {
    const StyledRun& s = *f.Style;
    const float width = Measure(f);
    TextLayout::Piece* last = _line.Pieces.empty() ? nullptr : &_line.Pieces.back();
    if (last != nullptr && last->Bold == s.Bold && last->Size == s.Size && last->Tint == s.Tint) {
      last->Text += f.Text;
      last->Width += width;
    } else {
      // Top stays 0 until Lay knows the tallest ascent of the line.
      _line.Pieces.push_back({f.Text, s.Bold, s.Size, s.Tint, _line.Width, 0, width});
    }
    _line.Width += width;
    _line.Ascent = std::max(_line.Ascent, _metrics.Ascent(s.Bold, s.Size));
    _line.Height = std::max(_line.Height, _metrics.LineHeight(s.Bold, s.Size));
  }

  float _maxWidth;
  int _baseSize;
  FontMetrics& _metrics;
  Line _line;
  std::vector<const Fragment*> _pendingSpaces;
  std::vector<Line> _lines;
};

float Offset(float room, int third) { return third == 0 ? 0.0f : (third == 1 ? room * 0.5f : room); }

}  // namespace

std::vector<TextLayout::Piece> TextLayout::Lay(const std::vector<StyledRun>& runs, Vector2 box, ui::TextAnchor anchor,
                                               int baseSize, FontMetrics& metrics) {
  const std::vector<Fragment> fragments = Split(runs);
  LineBuilder builder(box.x, baseSize, metrics);
  std::vector<const Fragment*> word;
  const auto flushWord = [&] {
    if (!word.empty()) builder.Word(word);
    word.clear();
  };
  for (const Fragment& f : fragments) {
    if (f.Type == Fragment::Kind::Word) {
      word.push_back(&f);
      continue;
    }
    flushWord();
    if (f.Type == Fragment::Kind::Space) builder.Space(f);
    if (f.Type == Fragment::Kind::Break) builder.EndLine();
  }
  flushWord();
  std::vector<Line> lines = builder.Finish();

  float height = 0;
  std::size_t shown = 0;
  for (const Line& line : lines) {
    // Half a pixel of slack absorbs rounding: two lines of 20.2 still fit a box of 40.
    if (shown > 0 && height + line.Height > box.y + 0.5f) break;
    height += line.Height;
    ++shown;
  }
  // Anchors count along rows of three: 5 is column 2, row 1, the right of the middle row.
  const int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
  float top = Offset(box.y - height, row);
  std::vector<Piece> out;
  for (std::size_t i = 0; i < shown; ++i) {
    const Line& line = lines[i];
    const float left = Offset(box.x - line.Width, column);
    for (Piece piece : line.Pieces) {
      piece.X += left;
      // Puts mixed sizes on one baseline: in a line with an ascent of 20, a piece with 12 starts 8
      // lower.
      piece.Top = top + line.Ascent - metrics.Ascent(piece.Bold, piece.Size);
      out.push_back(std::move(piece));
    }
    top += line.Height;
  }
  return out;
}

}  // namespace engine::sdl
