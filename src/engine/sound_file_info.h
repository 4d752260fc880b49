#pragma once
// What the audio model needs of a sound file without decoding it: its length and format, read
// from the WAV header or from the first and last Ogg pages (Vorbis or Opus).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {

struct SoundFileInfo {
  double Length = 0;  // seconds
  int Frequency = 0;  // samples per second
  int Channels = 0;

  // `read(offset, count)` gives up to `count` bytes of the file from `offset`; `size` is the file
  // size. Nothing, with the reason in `error`, for a file that is neither WAV nor Ogg, or is cut.
  using Reader = std::function<std::string(std::uint64_t offset, std::size_t count)>;
  [[nodiscard]] static std::optional<SoundFileInfo> Read(const Reader& read, std::uint64_t size, std::string* error);
};

}  // namespace engine
