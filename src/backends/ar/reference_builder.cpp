/*
 * Prepares a target picture for recognition: turns it grey, brings it to a standard size and
 * extracts its ORB features, refusing pictures with too few of them.
 */
#include "backends/ar/reference_builder.h"

#include <algorithm>

#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>

namespace engine::ar {

namespace {

constexpr int ReferenceFeatureCount = 1500;
// Fewer than this and a picture is no target a camera can find.
constexpr int MinReferenceFeatures = 200;

}  // namespace

std::optional<ReferenceFeatures> BuildReference(const cv::Mat& picture, const std::string& name, std::string& error) {
  if (picture.empty()) {
    error = "the target picture is empty";
    return std::nullopt;
  }
  cv::Mat gray;
  if (picture.channels() == 1) {
    gray = picture;
  } else {
    cv::cvtColor(picture, gray, picture.channels() == 4 ? cv::COLOR_BGRA2GRAY : cv::COLOR_BGR2GRAY);
  }
  // The longer side becomes ReferenceSide, so 1920 x 1080 is scaled by 0.25 to 480 x 270; smaller
  // pictures are enlarged.
  const double scale = static_cast<double>(ReferenceSide) / std::max(gray.cols, gray.rows);
  ReferenceFeatures reference;
  reference.Name = name;
  cv::resize(gray, reference.Picture, cv::Size(), scale, scale, scale < 1 ? cv::INTER_AREA : cv::INTER_LINEAR);
  std::vector<cv::KeyPoint> keypoints;
  cv::ORB::create(ReferenceFeatureCount)
      ->detectAndCompute(reference.Picture, cv::noArray(), keypoints, reference.Descriptors);
  if (static_cast<int>(keypoints.size()) < MinReferenceFeatures) {
    error = "the target picture has " + std::to_string(keypoints.size()) + " corners to track, " +
            std::to_string(MinReferenceFeatures) + " at least are needed";
    return std::nullopt;
  }
  // Points keep the order of the descriptor rows, because the tracker uses a matched row number as
  // an index into Points.
  for (const cv::KeyPoint& keypoint : keypoints) reference.Points.push_back(keypoint.pt);
  return reference;
}

}  // namespace engine::ar
