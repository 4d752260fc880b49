#pragma once
// Copies the AR kit's image-target data sets (a ".xml" and a ".dat" each) and a speech model's
// files from the shipped content to the data directory, once per change of the shipped data
// sets: the preference "dataSetsPresent" holds the fingerprint of the last completed copy, and a
// fingerprint that no longer matches the content deletes it so that the next start copies again.
//
// Nothing of the game reads the speech model files; their lists may be empty.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/sequence.h"

namespace padvinder {

class DataSetCopier final : public engine::Component {
 public:
  static constexpr const char* PresentKey = "dataSetsPresent";
  // The AR kit's folder of data sets inside the content.
  static constexpr const char* DataSetFolder = "AR";

  // The copier works only when set.
  bool Split = false;
  // Base names of the data sets.
  std::vector<std::string> dataSetName;
  // The speech model's files: in its top folder, and in its "en-us-ptm" subfolder.
  std::vector<std::string> soundSetName;
  std::vector<std::string> soundSetNameSub;

  std::string DataSetFolderLocation;
  // The fingerprint of the shipped data sets (their names and latest change time).
  std::string dataSetsUID;
  std::string SetXml;
  std::string SetDat;
  // The data set being read, of each kind.
  std::size_t xmlPosition = 0;
  std::size_t datPosition = 0;
  // A copy has started (never cleared).
  bool isRunning = false;

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Sequence CopyDataSets();
  engine::Sequence CopyModel();
  // Reads `source` and writes it to `target`; false (logged) when either fails.
  bool CopyFile(const std::filesystem::path& source, const std::filesystem::path& target) const;
  void CopyModelFiles(const std::filesystem::path& source, const std::filesystem::path& target,
                      const std::vector<std::string>& names, const std::string& shownFolder) const;
};

}  // namespace padvinder
