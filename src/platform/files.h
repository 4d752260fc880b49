#pragma once
// File access for the game's persistent data and shipped content.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::Files {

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
