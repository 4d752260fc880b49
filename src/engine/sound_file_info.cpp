/*
 * Works out a sound's length, rate and channel count from a few small reads. Read checks the first
 * 12 bytes and hands over to ReadWav, which walks the chunks from the front, or to ReadOgg, which
 * takes the format from the first page and lets LastGranule search backwards from the end for the
 * final position. Both divide a count of samples by a rate to get seconds. Failures go through
 * Fail, which gives the reason and an empty result.
 */
#include "engine/sound_file_info.h"

#include <algorithm>

namespace engine {
namespace {

// Lowest byte first: the bytes 44 AC 00 00 give 0xAC44, which is 44100. The caller must know that
// `at + count` lies within `bytes`.
std::uint64_t Little(const std::string& bytes, std::size_t at, std::size_t count) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // Without the step through unsigned char, a byte of 0x80 or more could be sign-extended and
    // set all the higher bits.
    value |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  }
  return value;
}

std::optional<SoundFileInfo> Fail(std::string* error, const std::string& why) {
  if (error != nullptr) *error = why;
  return std::nullopt;
}

std::optional<SoundFileInfo> ReadWav(const SoundFileInfo::Reader& read, std::uint64_t size, std::string* error) {
  SoundFileInfo info;
  std::uint64_t blockAlign = 0;
  // Chunks start after "RIFF", the file size and "WAVE", 12 bytes in. The condition also keeps
  // `size - (at + 8)` below from wrapping.
  for (std::uint64_t at = 12; at + 8 <= size;) {
    const std::string header = read(at, 8);
    if (header.size() < 8) break;
    const std::uint64_t chunk = Little(header, 4, 4);
    if (header.compare(0, 4, "fmt ") == 0) {
      const std::string fmt = read(at + 8, 16);
      if (chunk < 16 || fmt.size() < 16) return Fail(error, "WAV format chunk too short");
      info.Channels = static_cast<int>(Little(fmt, 2, 2));
      info.Frequency = static_cast<int>(Little(fmt, 4, 4));
      blockAlign = Little(fmt, 12, 2);
      if (info.Channels == 0 || info.Frequency == 0 || blockAlign == 0) return Fail(error, "WAV format is empty");
    } else if (header.compare(0, 4, "data") == 0) {
      // blockAlign is still 0 until a format chunk has been read, and the length below divides by
      // it.
      if (blockAlign == 0) return Fail(error, "WAV data before its format");
      // Streams written without knowing their size say 0xFFFFFFFF: the file's end bounds it.
      const std::uint64_t bytes = std::min(chunk, size - (at + 8));
      // The integer division drops a partial last frame: 176402 bytes in frames of 4 are 44100
      // frames, one second at 44100 Hz.
      info.Length = static_cast<double>(bytes / blockAlign) / info.Frequency;
      return info;
    }
    // A chunk of odd size is followed by a padding byte: 5 bytes of content move on by 8 + 5 + 1 =
    // 14.
    at += 8 + chunk + (chunk & 1);
  }
  return Fail(error, "WAV file without data");
}

constexpr std::size_t PageHeader = 27;

// The granule position of the last page of the stream, or -1.
std::int64_t LastGranule(const SoundFileInfo::Reader& read, std::uint64_t size, std::uint64_t serial) {
  constexpr std::uint64_t Window = 65536;
  // Windows are read from the end towards the start, so a long file usually costs one read.
  for (std::uint64_t end = size; end > 0;) {
    const std::uint64_t begin = end > Window ? end - Window : 0;
    // Overlap by a header so that a page split by the window edge is still seen whole.
    const std::string bytes = read(begin, static_cast<std::size_t>(std::min(size, end + PageHeader) - begin));
    // Going backwards makes the first match the last page. Starts at or past `end` were seen in
    // the window before.
    for (std::size_t i = std::min<std::size_t>(bytes.size(), end - begin); i-- > 0;) {
      // A start with less than a whole header after it is passed over, which keeps the field reads
      // below in range.
      if (i + PageHeader > bytes.size() || bytes.compare(i, 4, "OggS") != 0) continue;
      const auto granule = static_cast<std::int64_t>(Little(bytes, i + 6, 8));
      // Pages of other streams in the file have another serial, and -1 marks a page on which no
      // packet ends.
      if (Little(bytes, i + 14, 4) == serial && granule != -1) return granule;
    }
    end = begin;
  }
  return -1;
}

std::optional<SoundFileInfo> ReadOgg(const SoundFileInfo::Reader& read, std::uint64_t size, std::string* error) {
  // Enough for the fixed header and the longest possible segment table. Byte 26 holds the table's
  // length, and the first packet starts right after the table.
  const std::string page = read(0, PageHeader + 255);
  if (page.size() < PageHeader) return Fail(error, "Ogg page cut short");
  const std::size_t segments = static_cast<unsigned char>(page[26]);
  const std::uint64_t serial = Little(page, 14, 4);
  const std::string packet = read(PageHeader + segments, 19);
  SoundFileInfo info;
  std::int64_t preSkip = 0;
  std::int64_t granuleRate = 0;
  if (packet.size() >= 16 && packet.compare(0, 7, "\x01vorbis") == 0) {
    info.Channels = static_cast<unsigned char>(packet[11]);
    info.Frequency = static_cast<int>(Little(packet, 12, 4));
    granuleRate = info.Frequency;
  } else if (packet.size() >= 16 && packet.compare(0, 8, "OpusHead") == 0) {
    info.Channels = static_cast<unsigned char>(packet[9]);
    preSkip = static_cast<std::int64_t>(Little(packet, 10, 2));
    info.Frequency = static_cast<int>(Little(packet, 12, 4));
    granuleRate = 48000;  // Opus counts granules at 48 kHz whatever the input rate was
  } else {
    return Fail(error, "Ogg stream is neither Vorbis nor Opus");
  }
  // For Opus the rate is the fixed 48000, so the stored input rate is not checked; the length does
  // not depend on it.
  if (info.Channels == 0 || granuleRate <= 0) return Fail(error, "Ogg stream format is empty");
  const std::int64_t granule = LastGranule(read, size, serial);
  if (granule < 0) return Fail(error, "Ogg stream without a final page");
  // Opus counts the samples to be dropped at the start as well: granule 96312 with a pre-skip of
  // 312 leaves 96000, or 2 seconds. A pre-skip beyond the granule gives 0.
  info.Length = static_cast<double>(std::max<std::int64_t>(granule - preSkip, 0)) / static_cast<double>(granuleRate);
  return info;
}

}  // namespace

std::optional<SoundFileInfo> SoundFileInfo::Read(const Reader& read, std::uint64_t size, std::string* error) {
  const std::string magic = read(0, 12);
  if (magic.size() >= 12 && magic.compare(0, 4, "RIFF") == 0 && magic.compare(8, 4, "WAVE") == 0) {
    return ReadWav(read, size, error);
  }
  if (magic.size() >= 4 && magic.compare(0, 4, "OggS") == 0) return ReadOgg(read, size, error);
  return Fail(error, "not a WAV or Ogg file");
}

}  // namespace engine
