#pragma once
// The save file on disk: <data dir>/<file name>.gd, one [MS-NRBF] object graph (SaveFileFormat).
// Writing replaces the file crash-safely (a temporary file beside it, fsync, rename, fsync of
// the directory), so a crash or a full disk leaves the previous save whole.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "progression/player_data_serializable.h"

namespace padvinder {

class FileLoadAndSave {
 public:
  [[nodiscard]] static std::filesystem::path PathOf(const std::filesystem::path& dataDir, std::string_view fileName);

  // Writes the record; false, with the reason in `error`, when the file could not be replaced
  // (the previous file is then untouched).
  static bool SaveFile(const PlayerDataSerializable& saveFile, const std::filesystem::path& dataDir,
                       std::string_view fileName, std::string* error = nullptr);

  struct Loaded {
    enum class Status { Missing, Loaded, Unreadable };
    Status State = Status::Missing;
    std::optional<PlayerDataSerializable> Data;  // when Loaded
    std::string Error;                           // when Unreadable: why
  };
  // The record in the file. A missing file logs the warning "File <fileName> does not exist".
  // A file that exists but is no save of ours (unreadable, damaged, another object) is
  // Unreadable; this does not log, the caller decides what becomes of it.
  [[nodiscard]] static Loaded LoadFile(const std::filesystem::path& dataDir, std::string_view fileName);

  // Renames `file` to "<file>.corrupt-<UTC time>" (a number added if that name is taken), so
  // that the player's progress can still be recovered from it. The new path, or nothing with
  // the reason in `error`.
  static std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file, std::string* error = nullptr);
};

}  // namespace padvinder
