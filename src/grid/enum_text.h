#pragma once
// Enumeration values as text, the way level files and log lines write them: a value name, names
// joined by commas for flag sets, or a decimal number.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace padvinder {

class EnumText {
 public:
  struct Name {
    std::string_view Text;
    std::int32_t Value;
  };

  // A decimal number (optional sign), or one or more names separated by commas and combined by
  // bitwise or. Names match exactly; white space around each part is ignored.
  [[nodiscard]] static std::optional<std::int32_t> Parse(std::string_view text, std::span<const Name> names);
  template <class E>
  [[nodiscard]] static std::optional<E> ParseAs(std::string_view text, std::span<const Name> names) {
    const auto value = Parse(text, names);
    return value ? std::optional<E>(static_cast<E>(*value)) : std::nullopt;
  }
  // The name of `value`, or its decimal number when no name has that value.
  [[nodiscard]] static std::string Format(std::int32_t value, std::span<const Name> names);
  // The names of the set bits joined by ", " in ascending unsigned order; "0" for no bit.
  [[nodiscard]] static std::string FormatFlags(std::int32_t value, std::span<const Name> names);
  [[nodiscard]] static std::string_view Trim(std::string_view text);
};

}  // namespace padvinder
