/*
 * Small helpers for vectors, identifier masks, log lines and text, none of which keeps state
 * between calls. The two rounding functions differ only in the scale they give RoundScaled. Print
 * puts the prefix from TagName before the message and picks the log level.
 */
#include "grid/helper.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdio>

#include "platform/log.h"

namespace padvinder {
namespace {

using ID = ActionableIds::ID;

// The bound of the split: the second-largest identifier value, exclusive.
constexpr std::int64_t SplitBound = static_cast<std::int64_t>(ID::ID_Info04);

// std::nearbyint rounds ties to even in the default rounding mode.
engine::Vector3 RoundScaled(engine::Vector3 v, float scale) {
  // Snaps each axis to a multiple of 1 / scale. With scale 2, 0.3 goes to 0.6, 1 and then 0.5,
  // while the tie 0.25 goes to 0.5, 0 and then 0.
  return {std::nearbyint(v.x * scale) / scale, std::nearbyint(v.y * scale) / scale,
          std::nearbyint(v.z * scale) / scale};
}

const char* TagName(DebugTag tag) {
  constexpr std::array<const char*, 5> Names{"MAIN", "MOVEMENT", "ACTIONABLE", "LOADING", "EDITOR"};
  const auto index = static_cast<std::size_t>(tag);
  // A tag beyond the table falls back to MAIN instead of reading past its end.
  return index < Names.size() ? Names[index] : "MAIN";
}

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

engine::Vector3 Helper::RoundToHalf(engine::Vector3 v) { return RoundScaled(v, 2.0f); }

engine::Vector3 Helper::RoundToQuarter(engine::Vector3 v) { return RoundScaled(v, 4.0f); }

std::vector<ID> Helper::SplitIDs(ID id) {
  std::vector<ID> bits;
  const auto mask = static_cast<std::int64_t>(static_cast<std::int32_t>(id));
  // Lowest bit first, so mask 5 gives ID_0 and ID_2; the last bit tested is 1 << 29, ID_Info03.
  for (std::int64_t b = 1; b < SplitBound; b <<= 1) {
    if ((mask & b) != 0) bits.push_back(static_cast<ID>(static_cast<std::int32_t>(b)));
  }
  return bits;
}

void Helper::Print(std::string_view message, DebugTag tag, bool warning) {
  std::string line = std::string("[") + TagName(tag) + "] ";
  line += message;
  if (warning) {
    engine::Log::Warning(line);
  } else {
    engine::Log::Info(line);
  }
}

engine::Vector3 Helper::RotatePointAroundPivot(engine::Vector3 point, engine::Vector3 pivot, engine::Vector3 angles) {
  // The rotation turns about the origin, so the pivot is subtracted before it and added back
  // after.
  return pivot + engine::Quaternion::Euler(angles) * (point - pivot);
}

std::string Helper::GetNumbers(std::string_view text) {
  std::string digits;
  for (const char c : text) {
    if (c >= '0' && c <= '9') digits += c;
  }
  return digits;
}

std::string Helper::AddSpacesToSentence(std::string_view text) {
  if (text.empty()) return {};
  std::string spaced;
  spaced.reserve(text.size() * 2);
  spaced += text.front();
  for (std::size_t i = 1; i < text.size(); ++i) {
    // Each capital in a run is split off: "ABC" becomes "A B C". Only ASCII capitals count.
    if (text[i] >= 'A' && text[i] <= 'Z' && text[i - 1] != ' ') spaced += ' ';
    spaced += text[i];
  }
  return spaced;
}

std::string Helper::Reverse(std::string_view text) {
  std::string reversed;
  reversed.reserve(text.size());
  std::size_t end = text.size();
  while (end > 0) {
    // Backs up over UTF-8 continuation bytes to the lead byte, so a multi-byte character is copied
    // whole with its bytes in order.
    std::size_t start = end - 1;
    while (start > 0 && IsContinuationByte(text[start])) --start;
    reversed.append(text.substr(start, end - start));
    end = start;
  }
  return reversed;
}

int Helper::ToLayer(std::int32_t mask) {
  // Zero has no set bit and a negative mask has bit 31 as its highest; both give 31.
  if (mask <= 0) return 31;
  // The index of the highest set bit: mask 12 is four bits wide and gives 3.
  return std::bit_width(static_cast<std::uint32_t>(mask)) - 1;
}

std::string Helper::VectorText(engine::Vector3 v, int decimals) {
  char buffer[160];
  // snprintf cuts longer text to fit the buffer and still ends it with a null.
  std::snprintf(buffer, sizeof buffer, "(%.*f, %.*f, %.*f)", decimals, static_cast<double>(v.x), decimals,
                static_cast<double>(v.y), decimals, static_cast<double>(v.z));
  return buffer;
}

}  // namespace padvinder
