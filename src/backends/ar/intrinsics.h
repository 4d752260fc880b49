#pragma once
// The camera's intrinsics: from a calibration file (OpenCV's own calibration output, YAML or
// XML: camera_matrix, distortion_coefficients, image_width, image_height) or from a horizontal
// field of view, for the picture size the camera delivers.

#include <filesystem>
#include <optional>
#include <string>

#include <opencv2/core.hpp>

namespace engine::ar {

struct Intrinsics {
  cv::Matx33d CameraMatrix;
  cv::Mat Distortion;  // empty: none
  cv::Size Size;

  // The same camera at another picture size.
  [[nodiscard]] Intrinsics ScaledTo(cv::Size size) const;
  [[nodiscard]] double VerticalFieldOfView() const;
  [[nodiscard]] static Intrinsics FromFieldOfView(double horizontalDegrees, cv::Size size);
  // Nothing, with the reason naming the file, for a file that is none or holds nonsense.
  [[nodiscard]] static std::optional<Intrinsics> Load(const std::filesystem::path& file, std::string& error);
};

}  // namespace engine::ar
