#pragma once
// A level source as written: its height maps and its other lines split into words. What the
// words mean is the level model's business (level_model.h); this only reads the layout.
//
//   # a comment (to the end of a line; not inside map rows)
//   map 0.5           a height map: the rows that follow, each starting with '|', seen from
//   |..>.E            above, the top row the far side; every map of a level has the same rows
//   spot a trigger ID_0
//   tap a

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace padvinder::level_compiler {

struct SourceLine {
  int Number = 0;
  std::vector<std::string> Words;
};

struct SourceMap {
  float Height = 0;
  int Line = 0;
  // Top row (largest z) first, without the leading '|'.
  std::vector<std::string> Rows;
};

class LevelSource {
 public:
  // A source is a page or two of text; anything longer is refused unread.
  static constexpr std::uintmax_t MaxBytes = 1u << 20;

  // Throws SourceError naming `file` and the line.
  [[nodiscard]] static LevelSource Parse(std::string_view text, const std::string& file);

  std::string File;
  std::vector<SourceMap> Maps;
  // Every other non-empty line, in order.
  std::vector<SourceLine> Lines;
};

}  // namespace padvinder::level_compiler
