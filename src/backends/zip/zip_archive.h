#pragma once
// A zip file as an archive of the file layer (platform/files.h), on libzip.

#include <zip.h>

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/files.h"

namespace engine::zip {

class ZipArchive final : public Files::Archive {
 public:
  // The archive in `file`; nothing (with libzip's reason in `error`) when it is no zip file.
  static std::unique_ptr<Files::Archive> Open(const std::filesystem::path& file, std::string* error);

  ~ZipArchive() override;
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  [[nodiscard]] Kind Find(std::string_view member) const override;
  [[nodiscard]] std::optional<std::string> Read(std::string_view member, std::uintmax_t maxBytes,
                                                std::string* error) const override;
  [[nodiscard]] std::vector<std::string> List(std::string_view member) const override;

 private:
  explicit ZipArchive(zip_t* archive);

  zip_t* _archive;
  std::map<std::string, zip_uint64_t, std::less<>> _files;  // member path -> entry index
  // Every folder a member lies in ("" the top), with the names directly inside it.
  std::map<std::string, std::set<std::string>, std::less<>> _folders;
  mutable std::mutex _reading;  // a zip_t reads one member at a time
};

}  // namespace engine::zip
