#include "platform/audio_clip.h"

#include <fstream>

#include "engine/sound_file_info.h"
#include "platform/resources.h"

namespace engine {

std::shared_ptr<const AudioClip> AudioClip::Load(Resources& resources, std::string_view path, std::string* error) {
  std::optional<std::filesystem::path> file;
  for (const char* extension : {"", ".wav", ".ogg"}) {
    const auto found = resources.Locate(std::string(path) + extension);
    if (found && (found->extension() == ".wav" || found->extension() == ".ogg")) {
      file = found;
      break;
    }
  }
  if (!file) {
    if (error != nullptr) *error = "no sound '" + std::string(path) + "' in " + resources.ContentRoot().string();
    return nullptr;
  }
  std::ifstream in(*file, std::ios::binary);
  std::error_code ec;
  const std::uint64_t size = std::filesystem::file_size(*file, ec);
  const auto read = [&in](std::uint64_t offset, std::size_t count) {
    std::string bytes(count, '\0');
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
  };
  std::string why;
  const auto info = in && !ec ? SoundFileInfo::Read(read, size, &why) : std::nullopt;
  if (!info) {
    if (error != nullptr) *error = "sound " + file->string() + ": " + (why.empty() ? "unreadable" : why);
    return nullptr;
  }
  return std::make_shared<AudioClip>(file->stem().string(), std::string(path), static_cast<float>(info->Length),
                                     info->Frequency, info->Channels);
}

}  // namespace engine
