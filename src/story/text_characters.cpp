/*
 * Walks UTF-8 text by its lead bytes and offers the splitting and replacing that the typing code
 * builds on.
 */
#include "story/text_characters.h"

namespace padvinder {

namespace {
// Continuation bytes have the bit form 10xxxxxx: "ë" is C3 AB, and only AB matches.
[[nodiscard]] bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

std::size_t TextCharacters::Length(std::string_view text, std::size_t index) {
  std::size_t end = index + 1;
  while (end < text.size() && IsContinuation(text[end])) ++end;
  return end - index;
}

std::size_t TextCharacters::Count(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) {
    if (!IsContinuation(c)) ++count;
  }
  return count;
}

std::vector<std::string> TextCharacters::Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    // For the last part `end` is npos, and substr cuts the oversized length at the end of the
    // text.
    parts.emplace_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

void TextCharacters::ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  if (from.empty()) return;
  // The search goes on after the inserted text, so a replacement that contains `from` cannot loop.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace padvinder
