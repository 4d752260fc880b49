#pragma once
// The reference features of a target picture, as the data-set tool stores them.

#include <string>

#include <opencv2/core.hpp>

#include "backends/ar/data_set_file.h"

namespace engine::ar {

// The longest side of a stored reference picture, pixels.
inline constexpr int ReferenceSide = 480;

// `picture` (BGR or grey) scaled to ReferenceSide, its ORB features; none when it has too few
// corners to be tracked (`error` says so).
[[nodiscard]] std::optional<ReferenceFeatures> BuildReference(const cv::Mat& picture, const std::string& name,
                                                              std::string& error);

}  // namespace engine::ar
