/*
 * Renders camera pictures whose true pose is known, and measures how far a found rotation is from
 * the true one. The constructor loads the target picture, its width in millimetres and a blurred
 * random background; Picture then paints the hand on the target, projects it over the background
 * and adds light, blur and noise in that order. The projection and Pose::Quaternion share one
 * rotation, so picture and expected answer agree.
 */
#include "synthetic_camera.h"

#include <cmath>

#include <opencv2/calib3d.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "backends/ar/data_set_file.h"
#include "support/world_fixture.h"

namespace ar_test {

namespace {
constexpr double Pi = 3.14159265358979323846;
}

std::filesystem::path TargetXml() { return testing_support::ProjectContent() / "AR" / "PadvinderKaart.xml"; }

engine::ar::Intrinsics Camera() { return engine::ar::Intrinsics::FromFieldOfView(FieldOfView, FrameSize); }

// The tilt is applied first and the turn after it, so the turn stays about the view axis; b and a
// swapped would give another pose.
cv::Matx33d Pose::Rotation() const {
  cv::Matx31d tilt(TiltDeg * Pi / 180, 0, 0);
  cv::Matx31d turn(0, 0, TurnDeg * Pi / 180);
  cv::Matx33d a;
  cv::Matx33d b;
  cv::Rodrigues(tilt, a);
  cv::Rodrigues(turn, b);
  return b * a;
}

engine::Quaternion Pose::Quaternion() const {
  cv::Matx31d r;
  cv::Rodrigues(Rotation(), r);
  const double angle = cv::norm(r);
  // Without rotation there is no axis to normalise; any unit axis will do, as sin(0) makes the
  // result the identity.
  const cv::Vec3d axis = angle > 0 ? cv::Vec3d(r(0), r(1), r(2)) / angle : cv::Vec3d(1, 0, 0);
  const double s = std::sin(angle / 2);
  return engine::Quaternion(static_cast<float>(axis[0] * s), static_cast<float>(axis[1] * s),
                            static_cast<float>(axis[2] * s), static_cast<float>(std::cos(angle / 2)));
}

SyntheticCamera::SyntheticCamera() {
  const std::filesystem::path png = testing_support::ProjectContent() / "AR" / "PadvinderKaart.png";
  _target = cv::imread(png.string(), cv::IMREAD_COLOR);
  std::string error;
  const auto dataSet = engine::ar::LoadDataSet(TargetXml(), error);
  _widthMm = dataSet ? dataSet->Description.Trackables.front().Size.x : 180;
  // A desk of blurred blobs: texture, but none of the target's.
  _background = cv::Mat(FrameSize, CV_8UC3);
  // The fixed seed gives the same background in each run.
  cv::RNG rng(7);
  rng.fill(_background, cv::RNG::UNIFORM, 60, 200);
  cv::GaussianBlur(_background, _background, cv::Size(0, 0), 6);
}

cv::Mat SyntheticCamera::Picture(const Pose& pose, const Faults& faults) {
  cv::Mat target = _target.clone();
  const double pixelsPerMm = target.cols / _widthMm;
  if (!faults.HandMm.empty()) {
    std::vector<cv::Point> hand;
    for (const cv::Point2f& p : faults.HandMm) hand.emplace_back(cv::Point2d(p) * pixelsPerMm);
    cv::fillPoly(target, std::vector<std::vector<cv::Point>>{hand}, cv::Scalar(120, 150, 210));
  }
  // Picture pixels -> target millimetres (centred) -> camera -> frame pixels.
  const double s = 1 / pixelsPerMm;
  // Moves the origin to the middle: on a target 180 mm wide, column 0 becomes -90 mm.
  const cv::Matx33d toMm(s, 0, -target.cols * s / 2, 0, s, -target.rows * s / 2, 0, 0, 1);
  const cv::Matx33d r = pose.Rotation();
  // Points on the target have z = 0, so the rotation's third column drops out and the centre takes
  // its place.
  const cv::Matx33d plane(r(0, 0), r(0, 1), pose.CentreMm[0], r(1, 0), r(1, 1), pose.CentreMm[1], r(2, 0), r(2, 1),
                          pose.CentreMm[2]);
  const cv::Matx33d homography = Camera().CameraMatrix * plane * toMm;
  cv::Mat frame = _background.clone();
  // The transparent border keeps the background wherever the target does not reach.
  cv::warpPerspective(target, frame, cv::Mat(homography), FrameSize, cv::INTER_AREA, cv::BORDER_TRANSPARENT);
  frame.convertTo(frame, -1, faults.Gain, faults.Offset);
  if (faults.BlurPixels > 1) {
    const cv::Mat kernel = cv::Mat::ones(1, faults.BlurPixels, CV_32F) / faults.BlurPixels;
    cv::filter2D(frame, frame, -1, kernel);
  }
  if (faults.Noise > 0) {
    // Noise has negative values, so it is added in signed 16 bits; the way back clamps to 0..255.
    cv::Mat noise(frame.size(), CV_16SC3);
    _noise.fill(noise, cv::RNG::NORMAL, 0, faults.Noise);
    cv::Mat wide;
    frame.convertTo(wide, CV_16SC3);
    wide += noise;
    wide.convertTo(frame, CV_8UC3);
  }
  return frame;
}

double AngleBetween(engine::Quaternion a, engine::Quaternion b) {
  // A quaternion and its negative are the same rotation, hence the absolute value; the cap keeps
  // rounding from pushing acos out of its range.
  const double dot = std::min(1.0, std::abs(static_cast<double>(engine::Quaternion::Dot(a, b))));
  return 2 * std::acos(dot) * 180 / Pi;
}

}  // namespace ar_test
