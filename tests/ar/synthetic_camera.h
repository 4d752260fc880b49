#pragma once
// Synthetic camera pictures with known ground truth: the shipped target picture on its plane,
// seen by a pinhole camera at a chosen pose, over a cluttered background, with the picture's
// faults a real camera has (light, blur, noise, a hand in front).

#include <filesystem>
#include <vector>

#include <opencv2/core.hpp>

#include "backends/ar/intrinsics.h"
#include "platform/math.h"

namespace ar_test {

// The shipped target and its data set.
std::filesystem::path TargetXml();
// The common camera picture size.
inline const cv::Size FrameSize{640, 480};
inline constexpr double FieldOfView = 60;
engine::ar::Intrinsics Camera();

// The target's pose in the camera frame: turned by `tiltDeg` about the target's x axis and
// `turnDeg` about the view axis, its centre at `centreMm` (camera frame, millimetres).
struct Pose {
  double TiltDeg = 0;
  double TurnDeg = 0;
  cv::Vec3d CentreMm{0, 0, 400};
  [[nodiscard]] cv::Matx33d Rotation() const;
  [[nodiscard]] engine::Quaternion Quaternion() const;
};

struct Faults {
  double Gain = 1;  // light: picture times Gain plus Offset
  double Offset = 0;
  int BlurPixels = 0;  // horizontal motion blur length
  double Noise = 0;    // standard deviation, grey levels
  // A hand: a filled polygon in target millimetres (top left origin), drawn over the picture.
  std::vector<cv::Point2f> HandMm;
};

class SyntheticCamera {
 public:
  SyntheticCamera();
  // The BGR picture of the target at `pose` with `faults`.
  [[nodiscard]] cv::Mat Picture(const Pose& pose, const Faults& faults = {});
  [[nodiscard]] double WidthMm() const { return _widthMm; }

 private:
  cv::Mat _target;      // the target picture, BGR
  cv::Mat _background;  // a cluttered scene behind it
  double _widthMm = 0;
  cv::RNG _noise{23};
};

// The angle between two rotations, degrees.
double AngleBetween(engine::Quaternion a, engine::Quaternion b);

}  // namespace ar_test
