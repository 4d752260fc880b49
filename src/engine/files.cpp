#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <random>
#include <sstream>

namespace engine::Files {
namespace {

bool Fail(std::string* error, const std::string& what) {
  if (error != nullptr) *error = what + ": " + std::strerror(errno);
  return false;
}

bool WriteFully(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

std::string TemporaryPrefix(const std::filesystem::path& path) { return path.filename().string() + ".tmp-"; }

std::string TemporaryName(const std::filesystem::path& path) {
  static std::mt19937_64 rng{std::random_device{}()};
  std::ostringstream name;
  name << TemporaryPrefix(path) << ::getpid() << "-" << std::hex << rng();
  return (path.parent_path() / name.str()).string();
}

// The file a write of `path` replaces: `path` itself when it is a regular file or nothing, the
// regular file a symbolic link ends at; nothing (with the reason in `error`) for anything else.
std::optional<std::filesystem::path> WriteTarget(const std::filesystem::path& path, std::string* error) {
  const auto refuse = [&](const std::string& why) -> std::optional<std::filesystem::path> {
    if (error != nullptr) *error = "will not replace " + path.string() + ": " + why;
    return std::nullopt;
  };
  std::error_code ec;
  const std::filesystem::file_status own = std::filesystem::symlink_status(path, ec);
  if (own.type() == std::filesystem::file_type::not_found) return path;
  if (ec) return refuse(ec.message());
  if (own.type() == std::filesystem::file_type::regular) return path;
  if (own.type() != std::filesystem::file_type::symlink) return refuse("it is not a regular file");
  const std::filesystem::path target = std::filesystem::canonical(path, ec);
  if (ec) return refuse("it is a symbolic link to nothing (" + ec.message() + ")");
  if (!std::filesystem::is_regular_file(target, ec))
    return refuse("it is a symbolic link to something not a regular file");
  return target;
}

// A member of an archive: the archive file and the member's path inside it ("" for the whole).
struct ArchivePlace {
  std::filesystem::path file;
  std::shared_ptr<const Archive> archive;
  std::string member;
};

// The archive `file` holds (nullptr for a file that is none), opened once and kept while the
// file stays unchanged.
std::shared_ptr<const Archive> OpenedArchive(const std::filesystem::path& file) {
  struct Opened {
    bool tried = false;
    std::filesystem::file_time_type changed;
    std::shared_ptr<const Archive> archive;
  };
  static std::mutex lock;
  static std::map<std::string, Opened> opened;
  std::error_code ec;
  const auto changed = std::filesystem::last_write_time(file, ec);
  const std::scoped_lock guard(lock);
  Opened& entry = opened[file.string()];
  if (!entry.tried || entry.changed != changed) {
    std::string ignored;  // a file that is no archive is simply not one
    entry = {true, changed, OpenArchive()(file, &ignored)};
  }
  return entry.archive;
}

// The archive `path` runs through: the nearest of the path and its parents that is a regular
// file, when that file is an archive. Nothing for a path that reaches a directory on disk first,
// or when the program reads no archives.
std::optional<ArchivePlace> InArchive(const std::filesystem::path& path) {
  if (OpenArchive() == nullptr) return std::nullopt;
  const std::filesystem::path normal = path.lexically_normal();
  for (std::filesystem::path prefix = normal; !prefix.empty(); prefix = prefix.parent_path()) {
    std::error_code ec;
    const std::filesystem::file_type type = std::filesystem::status(prefix, ec).type();
    if (type == std::filesystem::file_type::directory) return std::nullopt;
    if (type == std::filesystem::file_type::regular) {
      std::shared_ptr<const Archive> archive = OpenedArchive(prefix);
      if (archive == nullptr) return std::nullopt;
      std::string member = normal.lexically_relative(prefix).generic_string();
      if (member == ".") member.clear();
      if (member.ends_with('/')) member.pop_back();  // "Scenes/" names the folder "Scenes"
      return ArchivePlace{prefix, std::move(archive), member};
    }
    if (prefix == prefix.parent_path()) break;
  }
  return std::nullopt;
}

std::optional<std::string> ReadMember(const ArchivePlace& place, std::uintmax_t maxBytes, std::string& why) {
  if (place.archive->Find(place.member) == Archive::Kind::File)
    return place.archive->Read(place.member, maxBytes, &why);
  why = "not a file in the archive " + place.file.string();
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ReadBounded(const std::filesystem::path& path, std::uintmax_t maxBytes, std::string* error) {
  const auto fail = [&](const std::string& why) -> std::optional<std::string> {
    if (error != nullptr) *error = path.string() + ": " + why;
    return std::nullopt;
  };
  // Non-blocking, so that opening a fifo returns at once instead of waiting for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    const int openErrno = errno;
    // A file on the way that is no directory: the path may run through an archive.
    if (const std::optional<ArchivePlace> place = openErrno == ENOTDIR ? InArchive(path) : std::nullopt) {
      std::string why;
      if (auto bytes = ReadMember(*place, maxBytes, why)) return bytes;
      return fail(why);
    }
    return fail(std::strerror(openErrno));
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return fail("not a regular file");
  }
  const auto tooLong = [&](std::uintmax_t size) {
    return fail(std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) + " allowed");
  };
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    ::close(fd);
    return tooLong(static_cast<std::uintmax_t>(info.st_size));
  }
  // The file may grow while it is read: read at most one byte past the limit to notice.
  std::string content(static_cast<std::size_t>(info.st_size), '\0');
  std::size_t used = 0;
  while (true) {
    if (used == content.size()) {
      if (used > maxBytes) break;
      content.resize(std::min<std::uintmax_t>(maxBytes + 1, std::max<std::size_t>(used * 2, 4096)));
    }
    const ssize_t n = ::read(fd, content.data() + used, content.size() - used);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const std::string why = std::strerror(errno);
      ::close(fd);
      return fail(why);
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (used > maxBytes) return tooLong(used);
  content.resize(used);
  return content;
}

std::optional<std::string> ReadAll(const std::filesystem::path& path) { return ReadBounded(path, MaxContentBytes); }

bool IsRegularFile(const std::filesystem::path& path) {
  std::error_code ec;
  const std::filesystem::file_type type = std::filesystem::status(path, ec).type();
  if (type != std::filesystem::file_type::not_found) return type == std::filesystem::file_type::regular;
  const std::optional<ArchivePlace> place = InArchive(path);
  return place && place->archive->Find(place->member) == Archive::Kind::File;
}

bool IsDirectory(const std::filesystem::path& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return true;
  const std::optional<ArchivePlace> place = InArchive(path);
  return place && place->archive->Find(place->member) == Archive::Kind::Directory;
}

std::optional<std::vector<std::string>> ListDirectory(const std::filesystem::path& path, std::string* error) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path, ec))
      names.push_back(entry.path().filename().string());
    if (!ec) {
      std::sort(names.begin(), names.end());
      return names;
    }
  } else if (const std::optional<ArchivePlace> place = InArchive(path);
             place && place->archive->Find(place->member) == Archive::Kind::Directory) {
    return place->archive->List(place->member);
  }
  if (error != nullptr) *error = path.string() + ": " + (ec ? ec.message() : "not a directory");
  return std::nullopt;
}

void RemoveStaleTemporaries(const std::filesystem::path& requested) {
  const std::optional<std::filesystem::path> target = WriteTarget(requested, nullptr);
  if (!target) return;
  const std::filesystem::path& path = *target;
  const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  const std::string prefix = TemporaryPrefix(path);
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (entry.path().filename().string().starts_with(prefix)) std::filesystem::remove(entry.path(), ec);
  }
}

bool EnsureDirectory(const std::filesystem::path& path, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (std::filesystem::is_directory(path)) return true;
  if (error != nullptr) *error = "cannot create " + path.string() + ": " + ec.message();
  return false;
}

bool WriteAtomic(const std::filesystem::path& requested, std::string_view bytes, std::string* error) {
  const std::optional<std::filesystem::path> target = WriteTarget(requested, error);
  if (!target) return false;
  const std::filesystem::path& path = *target;
  const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  const std::string temp = TemporaryName(path.has_parent_path() ? path : dir / path);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(error, "cannot create " + temp);
  const bool written = WriteFully(fd, bytes) && ::fsync(fd) == 0;
  const int savedErrno = errno;
  ::close(fd);
  if (!written) {
    ::unlink(temp.c_str());
    errno = savedErrno;
    return Fail(error, "cannot write " + temp);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int renameErrno = errno;
    ::unlink(temp.c_str());
    errno = renameErrno;
    return Fail(error, "cannot replace " + path.string());
  }
  // The rename itself must reach the disk, or a crash could bring the old name back.
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

}  // namespace engine::Files
