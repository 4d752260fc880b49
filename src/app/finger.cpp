/*
 * Groups UTF-8 bytes into characters by their top two bits, without checking that a sequence is
 * complete.
 */
#include "app/finger.h"

namespace padvinder {

std::vector<std::string> Finger::Characters(std::string_view text) {
  std::vector<std::string> characters;
  for (const char byte : text) {
    // "é" is C3 A9: C3 masks to C0 and starts a character, A9 masks to 80 and joins it.
    const bool continues = (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U;
    if (continues && !characters.empty()) {
      characters.back() += byte;
    } else {
      characters.emplace_back(1, byte);
    }
  }
  return characters;
}

}  // namespace padvinder
