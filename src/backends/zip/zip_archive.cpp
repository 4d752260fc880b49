/*
 * Serves the members of a zip archive through the file layer's Archive interface. The constructor
 * goes through the entries once and fills two maps, files to entry index and folders to the names
 * inside them; Find and List answer from these alone. Read goes back to libzip for the bytes,
 * under a lock. The object owns the libzip handle from Open until its destructor.
 */
#include "backends/zip/zip_archive.h"

namespace engine::zip {
namespace {

std::string ZipError(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  // Copied into a string before zip_error_fini, which may free the text.
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

// Installed as the programs start: every program that links this backend reads zip archives.
[[maybe_unused]] const bool installed = [] {
  Files::OpenArchive() = &ZipArchive::Open;
  return true;
}();

}  // namespace

std::unique_ptr<Files::Archive> ZipArchive::Open(const std::filesystem::path& file, std::string* error) {
  int code = 0;
  // ZIP_CHECKCONS adds consistency checks, so an archive whose headers disagree is refused here
  // and not at a later read.
  zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (archive == nullptr) {
    if (error != nullptr) *error = file.string() + ": " + ZipError(code);
    return nullptr;
  }
  return std::unique_ptr<Files::Archive>(new ZipArchive(archive));
}

ZipArchive::ZipArchive(zip_t* archive) : _archive(archive) {
  // The top folder exists even in an archive without members, so Find("") gives Directory.
  _folders[""];
  const zip_int64_t count = zip_get_num_entries(_archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(_archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    if (name == nullptr) continue;
    // Normalised first, so that "a/./b" and "a/c/../b" both become "a/b" and a leading ".." shows
    // what would climb out.
    const std::filesystem::path member = std::filesystem::path(name).lexically_normal();
    std::string path = member.generic_string();
    // Never outside the archive, nor the archive's top itself.
    if (member.empty() || member == "." || member.is_absolute() || *member.begin() == "..") continue;
    if (path.ends_with('/')) {
      path.pop_back();
      _folders[path];
    } else {
      // For two entries with the same path, emplace keeps the first.
      _files.emplace(path, static_cast<zip_uint64_t>(i));
    }
    // Each folder on the way holds the next name.
    for (std::filesystem::path inner = path; !inner.empty(); inner = inner.parent_path()) {
      // For "a/b/c.txt" this puts "c.txt" into "a/b", "b" into "a" and "a" into the top, so
      // folders without an entry of their own are listed too.
      _folders[inner.parent_path().generic_string()].insert(inner.filename().string());
    }
  }
}

// Discards instead of closing, as nothing is ever written back.
ZipArchive::~ZipArchive() { zip_discard(_archive); }

std::vector<std::string> ZipArchive::List(std::string_view member) const {
  const auto it = _folders.find(member);
  return it == _folders.end() ? std::vector<std::string>()
                              : std::vector<std::string>(it->second.begin(), it->second.end());
}

Files::Archive::Kind ZipArchive::Find(std::string_view member) const {
  if (_files.contains(member)) return Kind::File;
  if (_folders.contains(member)) return Kind::Directory;
  return Kind::Missing;
}

std::optional<std::string> ZipArchive::Read(std::string_view member, std::uintmax_t maxBytes,
                                            std::string* error) const {
  const auto fail = [&](const std::string& why) -> std::optional<std::string> {
    if (error != nullptr) *error = why;
    return std::nullopt;
  };
  const auto it = _files.find(member);
  if (it == _files.end()) return fail("not in the archive");
  // The maps need no lock, since they do not change after construction.
  const std::scoped_lock guard(_reading);
  zip_stat_t info;
  zip_stat_init(&info);
  if (zip_stat_index(_archive, it->second, 0, &info) != 0 || (info.valid & ZIP_STAT_SIZE) == 0) {
    return fail(zip_strerror(_archive));
  }
  if (info.size > maxBytes) {
    return fail(std::to_string(info.size) + " bytes, more than the " + std::to_string(maxBytes) + " allowed");
  }
  zip_file_t* file = zip_fopen_index(_archive, it->second, 0);
  if (file == nullptr) return fail(zip_strerror(_archive));
  // One byte more than the stated size, to notice a member longer than its entry says.
  std::string bytes(static_cast<std::size_t>(info.size) + 1, '\0');
  std::size_t used = 0;
  while (used < bytes.size()) {
    const zip_int64_t n = zip_fread(file, bytes.data() + used, bytes.size() - used);
    if (n < 0) {
      // The text belongs to `file`, so it is copied before the close.
      const std::string why = zip_file_strerror(file);
      zip_fclose(file);
      return fail(why);
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  zip_fclose(file);
  // With a stated size of 10 the buffer holds 11 bytes: reading 9 or 11 fails, and only exactly 10
  // passes.
  if (used != info.size)
    return fail("the member's size is not the " + std::to_string(info.size) + " bytes its entry says");
  bytes.resize(used);
  return bytes;
}

}  // namespace engine::zip
