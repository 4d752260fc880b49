#pragma once
// Our data-set files: a ".xml" that names the image targets (name, identifier, printed size in
// millimetres, virtual-button rectangles) and a ".dat" beside it with each target's reference
// picture and features, under a version and a checksum.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <opencv2/core.hpp>

#include "platform/ar_tracker.h"

namespace engine::ar {

// What a target is recognised by: its reference picture (grey, a few hundred pixels across) and
// the features found in it, at picture pixels.
struct ReferenceFeatures {
  std::string Name;
  cv::Mat Picture;  // CV_8UC1
  std::vector<cv::Point2f> Points;
  cv::Mat Descriptors;  // one row per point
};

struct DataSetFile {
  engine::ArDataSet Description;
  std::vector<ReferenceFeatures> References;  // one per target, in the same order
};

inline constexpr std::uint32_t DatVersion = 1;
// Bounds that no file of ours comes near: anything beyond them is refused as damaged.
inline constexpr std::uintmax_t MaxXmlBytes = 1u << 20;
inline constexpr std::uintmax_t MaxDatBytes = 64u << 20;

// The ".xml" text of a data set, and a data set from it (nothing, with the reason, for a text
// that is not one: `file` names it in the reason).
[[nodiscard]] std::string WriteXml(const engine::ArDataSet& dataSet);
[[nodiscard]] std::optional<engine::ArDataSet> ParseXml(std::string_view text, const std::string& file,
                                                        std::string& error);
// The ".dat" bytes of the reference features, and the features from them.
[[nodiscard]] std::string WriteDat(const std::vector<ReferenceFeatures>& references);
[[nodiscard]] std::optional<std::vector<ReferenceFeatures>> ParseDat(std::string_view bytes, const std::string& file,
                                                                     std::string& error);

// A data set from its ".xml" path and the ".dat" beside it; every target of the ".xml" must have
// its features in the ".dat".
[[nodiscard]] std::optional<DataSetFile> LoadDataSet(const std::filesystem::path& xml, std::string& error);
// Writes both files; false with the reason.
bool SaveDataSet(const DataSetFile& dataSet, const std::filesystem::path& directory, std::string& error);

}  // namespace engine::ar
