/*
 * Converts between enumeration values and text through tables the caller passes in, keeping
 * nothing between calls. Parse trims the text and lets its first character choose between
 * ParseNumber and a walk over comma-separated names looked up by ValueOf. FormatFlags takes a mask
 * apart and has Format name each bit.
 */
#include "grid/enum_text.h"

#include <charconv>
#include <cstdint>

namespace padvinder {
namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::optional<std::int32_t> ParseNumber(std::string_view text) {
  // from_chars accepts a leading minus but no plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Rejects leftover characters, as in "12a", and values beyond 32 bits, such as 2147483648.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::int32_t> ValueOf(std::string_view name, std::span<const EnumText::Name> names) {
  for (const EnumText::Name& n : names) {
    if (n.Text == name) return n.Value;
  }
  return std::nullopt;
}

}  // namespace

std::string_view EnumText::Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<std::int32_t> EnumText::Parse(std::string_view text, std::span<const Name> names) {
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  const char first = text.front();
  if ((first >= '0' && first <= '9') || first == '-' || first == '+') return ParseNumber(text);
  std::int32_t combined = 0;
  while (true) {
    const auto comma = text.find(',');
    const auto value = ValueOf(Trim(text.substr(0, comma)), names);
    // One unknown name fails the whole text; the names already combined are dropped.
    if (!value) return std::nullopt;
    combined |= *value;
    if (comma == std::string_view::npos) return combined;
    text.remove_prefix(comma + 1);
  }
}

std::string EnumText::Format(std::int32_t value, std::span<const Name> names) {
  for (const Name& n : names) {
    if (n.Value == value) return std::string(n.Text);
  }
  return std::to_string(value);
}

std::string EnumText::FormatFlags(std::int32_t value, std::span<const Name> names) {
  if (value == 0) return "0";
  std::string text;
  // Unsigned, so that the sign bit is tested like the others; it comes last, as bit 31.
  const auto bits = static_cast<std::uint32_t>(value);
  for (int bit = 0; bit < 32; ++bit) {
    const std::uint32_t flag = std::uint32_t{1} << bit;
    if ((bits & flag) == 0) continue;
    if (!text.empty()) text += ", ";
    text += Format(static_cast<std::int32_t>(flag), names);
  }
  return text;
}

}  // namespace padvinder
