#pragma once
// The rich-text subset of UI texts: <b>...</b>, <color=#RRGGBB>...</color> (or #RRGGBBAA, quotes
// allowed) and <size=N>...</size>, nested freely. A tag left open runs to the end; a closing tag
// with nothing to close is dropped; anything else in angle brackets is ordinary text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace engine::ui {

// A stretch of text in one style.
struct TextRun {
  std::string Text;
  bool Bold = false;
  std::optional<engine::Color> Color;  // none: the element's colour
  int Size = 0;                        // 0: the element's font size

  bool operator==(const TextRun&) const = default;
};

class RichText {
 public:
  RichText() = delete;

  // The runs of `text`, in order, none of them empty.
  [[nodiscard]] static std::vector<TextRun> Parse(std::string_view text);
  // The text without its tags.
  [[nodiscard]] static std::string Strip(std::string_view text);
};

}  // namespace engine::ui
