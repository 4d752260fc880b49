#pragma once
// Tracks one image target through a camera's pictures: detection by ORB features matched to the
// target's reference features with a RANSAC homography, then frame-to-frame optical flow while
// it stays in view, from the warped reference so that nothing drifts (detecting again when too few points remain, as
// under a hand); the pose by a planar PnP, smoothed by one-euro filters; found and lost with hysteresis; virtual
// buttons pressed while their rectangle looks unlike the reference for a few pictures.

#include <string>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/features2d.hpp>

#include "backends/ar/data_set_file.h"
#include "backends/ar/intrinsics.h"
#include "backends/ar/one_euro_filter.h"
#include "platform/ar_tracker.h"

namespace engine::ar {

class TargetTracker {
 public:
  // Pictures in a row that must see the target before it counts as found, or miss it before it
  // counts as lost; pictures a button must be covered (uncovered) to count as pressed (released).
  static constexpr int FoundAfter = 2;
  static constexpr int LostAfter = 3;
  static constexpr int ButtonAfter = 3;

  struct Result {
    bool Found = false;
    ArPose Pose;
    std::vector<std::string> Pressed;
  };

  // `target` gives the printed size (millimetres) the buttons are given in.
  TargetTracker(const ReferenceFeatures& reference, const ArImageTarget& target);

  // The target in the grey picture taken at `seconds`; the pose in the units of `size` (the
  // target's printed width and height in them).
  Result Track(const cv::Mat& gray, double seconds, const Intrinsics& camera, Vector2 size);
  void Reset();

  // One detection in `gray` (the homography from reference pixels into it): false when the
  // target is not seen. Public for the benchmarks.
  bool Detect(const cv::Mat& gray, cv::Matx33d& homography);

 private:
  struct Button {
    std::string Name;
    std::vector<cv::Point2f> Corners;  // reference pixels
    cv::Mat Reference;                 // the reference patch, float
    bool Pressed = false;
    int Run = 0;  // pictures in a row that disagree with Pressed
  };

  // The target counts as never seen: not found, buttons up, smoothing afresh.
  void Forget();
  // The RANSAC homography from reference to picture points, when it has `minInliers` and a
  // plausible outline; its inliers become the points followed.
  bool FitHomography(const std::vector<cv::Point2f>& reference, const std::vector<cv::Point2f>& picture, int minInliers,
                     cv::Size frame, cv::Matx33d& homography);
  bool FollowFlow(const cv::Mat& gray, cv::Matx33d& homography);
  bool EstimatePose(const Intrinsics& camera, Vector2 size, ArPose& pose) const;
  ArPose Smooth(const ArPose& pose, double seconds);
  void UpdateButtons(const cv::Mat& gray, const cv::Matx33d& homography);
  [[nodiscard]] bool Plausible(const cv::Matx33d& homography, cv::Size frame) const;

  const ReferenceFeatures& _reference;
  cv::Ptr<cv::ORB> _orb;
  std::vector<Button> _buttons;

  // Optical flow state: the last homography, the points followed and where each lies on the
  // reference.
  bool _tracking = false;
  cv::Matx33d _homography;
  std::vector<cv::Point2f> _points;
  std::vector<cv::Point2f> _referencePoints;
  std::size_t _pointsAtDetection = 0;
  // The flow's pictures (the warped reference and where it lies), kept for their memory.
  cv::Mat _warped;
  cv::Mat _mask;

  int _seen = 0;
  int _missed = 0;
  bool _found = false;
  ArPose _lastPose;
  std::vector<OneEuroFilter> _filters;
  Quaternion _lastRotation;
};

}  // namespace engine::ar
