/*
 * Holds the two colour wheels and the checked lookup that turns a saved index into a colour.
 */
#include "agents/avatar_palette.h"

#include <string>

#include "platform/log.h"

namespace padvinder {
namespace {

// Splits 0xRRGGBB into channels from 0 to 1: 0xFF8000 gives 255, 128 and 0, so about 1, 0.5 and 0.
constexpr engine::Color Hex(unsigned rgb) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f};
}

}  // namespace

// The place in the array is the saved index, so reordering entries would recolour avatars already
// saved.
const std::array<engine::Color, AvatarPalette::Colours> AvatarPalette::Hair = {
    Hex(0x2B1B12), Hex(0x5A3A22), Hex(0x8B5A2B), Hex(0xC68642), Hex(0xE8C07A), Hex(0xF2E3B0),
    Hex(0xB03A2E), Hex(0xE0643C), Hex(0x1F3A93), Hex(0x8E44AD), Hex(0x2E8B57), Hex(0xF5F5F5)};

const std::array<engine::Color, AvatarPalette::Colours> AvatarPalette::Skin = {
    Hex(0xFFE0C4), Hex(0xF6D1B0), Hex(0xEEBF95), Hex(0xE0AC7E), Hex(0xD29A6A), Hex(0xC08552),
    Hex(0xA86E3D), Hex(0x8D5A31), Hex(0x734626), Hex(0x5C361C), Hex(0x452713), Hex(0x2F1A0C)};

engine::Color AvatarPalette::At(const std::array<engine::Color, Colours>& wheel, int index, std::string_view what) {
  // Indices 0 to 11 are on the wheel; -1 or 12 falls through to the warning.
  if (index >= 0 && index < Colours) return wheel[static_cast<std::size_t>(index)];
  engine::Log::Warning("[Avatar] Saved " + std::string(what) + " index " + std::to_string(index) +
                       " is not on the wheel of " + std::to_string(Colours) + " colours: the first is worn");
  return wheel[0];
}

}  // namespace padvinder
