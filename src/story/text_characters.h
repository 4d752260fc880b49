#pragma once
// Texts as the animated texts type them: by whole characters (UTF-8 sequences kept together, so
// that a Dutch "ë" never shows half-typed), split at sentence breaks.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace padvinder {

class TextCharacters {
 public:
  TextCharacters() = delete;

  // Bytes of the character that starts at `index` (1 for a stray continuation byte).
  [[nodiscard]] static std::size_t Length(std::string_view text, std::size_t index);
  // Characters in `text`.
  [[nodiscard]] static std::size_t Count(std::string_view text);
  // The parts between the separators; one empty part for an empty text.
  [[nodiscard]] static std::vector<std::string> Split(std::string_view text, char separator);
  // Replaces every occurrence of `from` (nothing for an empty `from`).
  static void ReplaceAll(std::string& text, std::string_view from, std::string_view to);
};

}  // namespace padvinder
