#pragma once
// File access for the game's persistent data and shipped content.
//
// Shipped content may lie inside a packed archive (a zip file): a path that runs through an
// archive file, such as "game/content.zip/Scenes/Demo.json", names the member "Scenes/Demo.json"
// of "game/content.zip". Every reader below (ReadBounded, IsRegularFile, IsDirectory,
// ListDirectory) follows such paths, so code that reads content never needs to know where it lies.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Files {

// A packed archive, opened by the backend that reads its format (src/backends/zip).
class Archive {
 public:
  enum class Kind { Missing, File, Directory };

  virtual ~Archive() = default;
  // What a member path ("Scenes/Demo.json", "/"-separated, relative) names.
  [[nodiscard]] virtual Kind Find(std::string_view member) const = 0;
  // The member's bytes, at most `maxBytes` of them, or nothing with the reason in `error`.
  [[nodiscard]] virtual std::optional<std::string> Read(std::string_view member, std::uintmax_t maxBytes,
                                                        std::string* error) const = 0;
  // The names of the files and folders directly inside the folder `member` ("" for the top), sorted.
  [[nodiscard]] virtual std::vector<std::string> List(std::string_view member) const = 0;
};

// Opens `file` (a regular file) as an archive; nothing (with the reason in `error`) when it is none.
using ArchiveOpener = std::unique_ptr<Archive> (*)(const std::filesystem::path& file, std::string* error);

// The opener of archives. The zip backend sets it while the program starts, in every program that
// links it; without one, paths through archives name nothing.
inline ArchiveOpener& OpenArchive() {
  static constinit ArchiveOpener opener = nullptr;
  return opener;
}

// Size limits by kind of file: anything longer is refused unread.
inline constexpr std::uintmax_t MaxContentBytes = 16u << 20;     // scenes, templates, help, build.json
inline constexpr std::uintmax_t MaxPreferencesBytes = 1u << 20;  // preferences.json

// The whole of a regular file of at most `maxBytes` bytes, or nothing, with the reason in `error`
// (missing, not a regular file — a fifo, a device or a directory is never opened for reading
// in earnest, so it cannot block —, longer than `maxBytes`, unreadable). Every reader of files
// goes through this one.
[[nodiscard]] std::optional<std::string> ReadBounded(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                                     std::string* error = nullptr);

// ReadBounded with the content limit.
[[nodiscard]] std::optional<std::string> ReadAll(const std::filesystem::path& path);

// A regular file, on disk or inside an archive.
[[nodiscard]] bool IsRegularFile(const std::filesystem::path& path);

// A directory on disk, an archive file, or a directory inside an archive: a place content can be read from.
[[nodiscard]] bool IsDirectory(const std::filesystem::path& path);

// The names of the entries of such a directory, sorted; nothing (with the reason in `error`) for
// anything else.
[[nodiscard]] std::optional<std::vector<std::string>> ListDirectory(const std::filesystem::path& path,
                                                                    std::string* error = nullptr);

// Replaces `path` with `bytes` so that a crash at any moment leaves either the old or the new
// file whole: a temporary file in the same directory is written, flushed and fsynced, renamed
// over the old one, and the directory is fsynced. On failure the old file is untouched, the
// temporary removed, and `error` (when given) says why.
// Only a regular file (or no file) is replaced. A symbolic link is followed: the regular file
// it ends at is replaced and the link stays a link. Anything else at `path` (a device, a fifo,
// a directory, a link to one of them or to nothing) is refused untouched.
bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

// Removes the temporary files a WriteAtomic of `path` left behind when the process was killed
// mid-write. Call it before the first write of `path`, while nothing else writes it.
void RemoveStaleTemporaries(const std::filesystem::path& path);

// Creates the directory and its parents; true when it exists afterwards.
bool EnsureDirectory(const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace engine::Files
