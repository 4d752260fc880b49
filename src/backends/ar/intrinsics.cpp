/*
 * Supplies the pinhole camera that pose estimation needs, either read from an OpenCV calibration
 * file or made up from a horizontal field of view. Load accepts a file only after its matrix,
 * picture size and distortion have passed their checks, and otherwise gives one reason naming the
 * file. The result belongs to one picture size, so ScaledTo has to be applied before it is used
 * with pictures of another.
 */
#include "backends/ar/intrinsics.h"

#include <cmath>

#include <opencv2/core/persistence.hpp>

#include "platform/files.h"

namespace engine::ar {

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr std::uintmax_t MaxCalibrationBytes = 1u << 20;

}  // namespace

Intrinsics Intrinsics::ScaledTo(cv::Size size) const {
  // From 1280 x 720 to 640 x 360, a focal length of 1000 becomes 500 and a centre of 640 becomes
  // 320. The distortion stays as it is, because it applies to coordinates already divided by the
  // focal length.
  if (size == Size || Size.width <= 0 || Size.height <= 0) return *this;
  Intrinsics scaled = *this;
  const double sx = static_cast<double>(size.width) / Size.width;
  const double sy = static_cast<double>(size.height) / Size.height;
  scaled.CameraMatrix(0, 0) *= sx;
  scaled.CameraMatrix(0, 2) *= sx;
  scaled.CameraMatrix(1, 1) *= sy;
  scaled.CameraMatrix(1, 2) *= sy;
  scaled.Size = size;
  return scaled;
}

double Intrinsics::VerticalFieldOfView() const {
  return 2 * std::atan(Size.height / (2 * CameraMatrix(1, 1))) * 180 / Pi;
}

Intrinsics Intrinsics::FromFieldOfView(double horizontalDegrees, cv::Size size) {
  // Pi / 360 gives half the angle in radians: 640 pixels at 60 degrees make 320 / tan(30°), about
  // 554. Pixels are taken as square and the optical axis as the picture's centre.
  const double f = size.width / 2.0 / std::tan(horizontalDegrees * Pi / 360);
  return {cv::Matx33d(f, 0, size.width / 2.0, 0, f, size.height / 2.0, 0, 0, 1), cv::Mat(), size};
}

std::optional<Intrinsics> Intrinsics::Load(const std::filesystem::path& file, std::string& error) {
  std::string readError;
  const std::optional<std::string> text = Files::ReadBounded(file, MaxCalibrationBytes, &readError);
  if (!text) {
    error = file.string() + ": " + readError;
    return std::nullopt;
  }
  const auto nonsense = [&](const std::string& why) {
    error = file.string() + ": no usable calibration (" + why + ")";
    return std::nullopt;
  };
  try {
    // Read from memory, the format is told by the text itself.
    cv::FileStorage storage;
    // A text that cannot be parsed may throw here; it is swallowed so that the isOpened check
    // below gives the one message for both cases.
    try {
      storage.open(*text, cv::FileStorage::READ | cv::FileStorage::MEMORY);
    } catch (const cv::Exception&) {
    }
    if (!storage.isOpened()) return nonsense("neither YAML nor XML of OpenCV");
    cv::Mat matrix;
    cv::Mat distortion;
    int width = 0;
    int height = 0;
    // A missing key leaves an empty matrix or a zero, which the checks below refuse, except for
    // the distortion, where empty means none.
    storage["camera_matrix"] >> matrix;
    storage["distortion_coefficients"] >> distortion;
    storage["image_width"] >> width;
    storage["image_height"] >> height;
    if (matrix.rows != 3 || matrix.cols != 3) return nonsense("camera_matrix must be 3 x 3");
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
      return nonsense("image_width and image_height must be picture sizes");
    }
    matrix.convertTo(matrix, CV_64F);
    const cv::Matx33d k(matrix);
    const bool finite = cv::checkRange(matrix);
    // Written as !(x > 0) so that a NaN is refused as well. The optical centre must lie strictly
    // inside the picture.
    if (!finite || !(k(0, 0) > 0) || !(k(1, 1) > 0) || k(0, 2) <= 0 || k(0, 2) >= width || k(1, 2) <= 0 ||
        k(1, 2) >= height || k(1, 0) != 0 || k(2, 0) != 0 || k(2, 1) != 0 || k(2, 2) != 1) {
      return nonsense("camera_matrix holds no pinhole camera of that picture size");
    }
    if (!distortion.empty()) {
      distortion.convertTo(distortion, CV_64F);
      const int count = static_cast<int>(distortion.total());
      // These are the coefficient counts that OpenCV's distortion models take.
      if (!cv::checkRange(distortion) || (count != 4 && count != 5 && count != 8 && count != 12 && count != 14)) {
        return nonsense("distortion_coefficients must be 4, 5, 8, 12 or 14 finite numbers");
      }
      distortion = distortion.reshape(1, 1);
    }
    return Intrinsics{k, distortion, cv::Size(width, height)};
  } catch (const cv::Exception& e) {
    return nonsense(e.msg);
  }
}

}  // namespace engine::ar
