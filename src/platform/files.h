#pragma once
// File access for the game's persistent data and shipped content.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::Files {

// The whole file, or nothing when it cannot be read.
[[nodiscard]] std::optional<std::string> ReadAll(const std::filesystem::path& path);

// Replaces `path` with `bytes` so that a crash at any moment leaves either the old or the new
// file whole: a temporary file in the same directory is written, flushed and fsynced, renamed
// over the old one, and the directory is fsynced. On failure the old file is untouched, the
// temporary removed, and `error` (when given) says why.
bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

// Removes the temporary files a WriteAtomic of `path` left behind when the process was killed
// mid-write. Call it before the first write of `path`, while nothing else writes it.
void RemoveStaleTemporaries(const std::filesystem::path& path);

// Creates the directory and its parents; true when it exists afterwards.
bool EnsureDirectory(const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace engine::Files
