/*
 * Finds the sound file behind a resource path and makes a clip from its name, length, frequency
 * and channel count. The bytes serve only to read that information and are dropped on return.
 */
#include "platform/audio_clip.h"

#include "engine/sound_file_info.h"
#include "platform/files.h"
#include "platform/resources.h"

namespace engine {

std::shared_ptr<const AudioClip> AudioClip::Load(Resources& resources, std::string_view path, std::string* error) {
  std::optional<std::filesystem::path> file;
  // The path is tried as given, then with each extension, so where both shot.wav and shot.ogg
  // exist, "shot" gives the .wav. A match with any other extension is passed over.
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
  std::string why;
  const std::optional<std::string> bytes = Files::ReadBounded(*file, Files::MaxContentBytes, &why);
  const auto read = [&bytes](std::uint64_t offset, std::size_t count) {
    // A read that crosses the end comes back short. The offset test is needed because substr
    // throws for an offset beyond the size.
    return offset < bytes->size() ? bytes->substr(static_cast<std::size_t>(offset), count) : std::string();
  };
  // The reader dereferences `bytes`, so it may run only after the file was read; `why` holds the
  // reason from whichever step failed.
  const auto info = bytes ? SoundFileInfo::Read(read, bytes->size(), &why) : std::nullopt;
  if (!info) {
    if (error != nullptr) *error = "sound " + file->string() + ": " + (why.empty() ? "unreadable" : why);
    return nullptr;
  }
  return std::make_shared<AudioClip>(file->stem().string(), std::string(path), static_cast<float>(info->Length),
                                     info->Frequency, info->Channels);
}

}  // namespace engine
