/*
 * Turns a player record into a save file and back, and moves a bad save out of the way. Saving and
 * loading build the path through PathOf and leave the byte format to SaveFileFormat. Loading
 * checks cheap facts about the file first, then reads and decodes it; a failed check ends as
 * Unreadable with a reason, so that a caller can tell a damaged save from a first start.
 */
#include "progression/file_load_and_save.h"

#include <chrono>
#include <ctime>
#include <system_error>

#include "platform/files.h"
#include "platform/log.h"
#include "progression/save_file_format.h"

namespace padvinder {
namespace {

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

}  // namespace

std::filesystem::path FileLoadAndSave::PathOf(const std::filesystem::path& dataDir, std::string_view fileName) {
  return dataDir / (std::string(fileName) + ".gd");
}

bool FileLoadAndSave::SaveFile(const PlayerDataSerializable& saveFile, const std::filesystem::path& dataDir,
                               std::string_view fileName, std::string* error) {
  return engine::Files::WriteAtomic(PathOf(dataDir, fileName), SaveFileFormat::Encode(saveFile), error);
}

FileLoadAndSave::Loaded FileLoadAndSave::LoadFile(const std::filesystem::path& dataDir, std::string_view fileName) {
  Loaded result;
  const std::filesystem::path path = PathOf(dataDir, fileName);
  engine::Files::RemoveStaleTemporaries(path);  // left by a save that was cut short
  std::error_code ec;
  // Tested before ec, because a missing path may set ec as well. The link itself is examined, so a
  // dangling link is not taken for a missing save.
  if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found) {
    engine::Log::Warning("File " + std::string(fileName) + " does not exist");
    return result;
  }
  // Set ahead of the checks, so that each early return below reports Unreadable; only a full
  // decode turns it into Loaded.
  result.State = Loaded::Status::Unreadable;
  if (ec) {
    result.Error = "cannot look at the file: " + ec.message();
    return result;
  }
  if (!std::filesystem::is_regular_file(path, ec)) {
    result.Error = "it is not a regular file";
    return result;
  }
  const auto size = std::filesystem::file_size(path, ec);
  // A failed size query is not an error here: the bounded read that follows reports its own
  // reason.
  if (!ec && size > SaveFileFormat::MaxBytes) {
    result.Error = "it is " + std::to_string(size) + " bytes long, far more than a save";
    return result;
  }
  std::string readError;
  const std::optional<std::string> bytes = engine::Files::ReadBounded(path, SaveFileFormat::MaxBytes, &readError);
  if (!bytes) {
    result.Error = "it cannot be read: " + readError;
    return result;
  }
  SaveFileFormat::Decoded decoded = SaveFileFormat::Decode(*bytes);
  if (!decoded.Data) {
    result.Error = std::move(decoded.Error);
    return result;
  }
  for (const std::string& warning : decoded.Warnings) engine::Log::Warning("[Save] " + path.string() + ": " + warning);
  result.State = Loaded::Status::Loaded;
  result.Data = std::move(decoded.Data);
  return result;
}

std::optional<std::filesystem::path> FileLoadAndSave::SetAside(const std::filesystem::path& file, std::string* error) {
  const std::string base = file.string() + ".corrupt-" + UtcStamp();
  std::filesystem::path aside = base;
  std::error_code ec;
  // Taken names get -2, then -3 and so on; without this search the rename could replace an earlier
  // copy on POSIX.
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)); ++n) {
    aside = base + "-" + std::to_string(n);
  }
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    if (error != nullptr) *error = "cannot rename " + file.string() + " to " + aside.string() + ": " + ec.message();
    return std::nullopt;
  }
  return aside;
}

}  // namespace padvinder
