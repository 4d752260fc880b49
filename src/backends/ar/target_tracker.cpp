/*
 * Finds one image target in grey pictures and reports its smoothed pose and pressed buttons. Track
 * takes one picture per call: it first follows the last picture's points by optical flow, and
 * detects the target afresh from ORB features when that fails or leaves too few points. Both ways
 * end in FitHomography, which on success replaces _points and _referencePoints, two lists paired
 * by index that EstimatePose and the next flow read. Counts of seen and missed pictures then
 * decide when the target is reported as found or lost, so pictures must come in order of time.
 */
#include "backends/ar/target_tracker.h"

#include <algorithm>
#include <cmath>

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>

#include "backends/ar/hamming_matcher.h"

namespace engine::ar {

namespace {

constexpr int FrameFeatures = 700;
// With a second distance of 40, a best of 30 passes (below 32) and one of 35 is dropped as
// ambiguous.
constexpr float RatioTest = 0.8f;
constexpr int MinDetectionInliers = 20;
constexpr int MinFlowInliers = 15;
// The flow follows at most this many of a fit's inliers, taken evenly through them: more add
// little to the pose and cost time in every picture.
constexpr std::size_t MaxFlowPoints = 120;
constexpr double RansacPixels = 3.0;
// Below this share of the points found at detection, detect afresh (the flow keeps its own
// points meanwhile).
constexpr double RedetectShare = 0.5;
constexpr int ButtonPatch = 12;
// Pixels around the target's last outline that the flow looks at.
constexpr int FlowMargin = 40;
// The gap between the two limits stops a button from flickering: a likeness of 0.5 changes neither
// a pressed nor a released one.
constexpr double ButtonCovered = 0.45;
constexpr double ButtonClear = 0.65;
// One-euro settings: translation in its own units per second, rotation in quaternion units.
constexpr double TranslationMinCutoff = 1.5;
constexpr double TranslationBeta = 0.05;
constexpr double RotationMinCutoff = 1.5;
constexpr double RotationBeta = 20.0;

// The button's rectangle as a small, smooth patch: a frame shows it at any size and slant, so
// both it and the reference are brought to one coarse scale before they are compared.
cv::Mat Patch(const cv::Mat& gray, const std::vector<cv::Point2f>& corners) {
  constexpr float side = ButtonPatch * 4;
  const std::vector<cv::Point2f> square{{0, 0}, {side, 0}, {side, side}, {0, side}};
  const cv::Mat toPicture = cv::getPerspectiveTransform(square, corners);
  cv::Mat wide;
  // toPicture leads from the patch to the picture, which is the direction the warp looks pixels up
  // in; WARP_INVERSE_MAP tells OpenCV not to invert it again.
  cv::warpPerspective(gray, wide, toPicture, cv::Size(static_cast<int>(side), static_cast<int>(side)),
                      cv::INTER_LINEAR | cv::WARP_INVERSE_MAP, cv::BORDER_REPLICATE);
  cv::GaussianBlur(wide, wide, cv::Size(0, 0), 3);
  cv::Mat patch;
  cv::resize(wide, patch, cv::Size(ButtonPatch, ButtonPatch), 0, 0, cv::INTER_AREA);
  patch.convertTo(patch, CV_32F);
  return patch;
}

std::vector<cv::Point2f> Project(const cv::Matx33d& homography, const std::vector<cv::Point2f>& points) {
  std::vector<cv::Point2f> out;
  cv::perspectiveTransform(points, out, cv::Mat(homography));
  return out;
}

cv::Matx33d ToMatx(const cv::Mat& m) { return cv::Matx33d(m); }

}  // namespace

TargetTracker::TargetTracker(const ReferenceFeatures& reference, const ArImageTarget& target)
    : _reference(reference), _orb(cv::ORB::create(FrameFeatures)), _filters(7, OneEuroFilter(1, 0)) {
  for (int i = 0; i < 3; ++i) _filters[i] = OneEuroFilter(TranslationMinCutoff, TranslationBeta);
  for (int i = 3; i < 7; ++i) _filters[i] = OneEuroFilter(RotationMinCutoff, RotationBeta);
  // Reference pixels per unit of the target's size: a picture 480 pixels wide for a target 240
  // wide gives 2, so a button edge at 30 lies at pixel 60. Neither side of the target may be zero.
  const float sx = static_cast<float>(reference.Picture.cols) / target.Size.x;
  const float sy = static_cast<float>(reference.Picture.rows) / target.Size.y;
  for (const ArVirtualButton& b : target.VirtualButtons) {
    Button button;
    button.Name = b.Name;
    button.Corners = {{b.Left * sx, b.Top * sy},
                      {b.Right * sx, b.Top * sy},
                      {b.Right * sx, b.Bottom * sy},
                      {b.Left * sx, b.Bottom * sy}};
    button.Reference = Patch(reference.Picture, button.Corners);
    _buttons.push_back(std::move(button));
  }
}

// With _tracking off and no points, the next Track cannot use the flow and has to detect the
// target.
void TargetTracker::Reset() {
  _tracking = false;
  _points.clear();
  _referencePoints.clear();
  Forget();
}

// Clears what is reported and smoothed, but not the flow's points; Track has already cleared those
// when it calls this.
void TargetTracker::Forget() {
  _seen = 0;
  _missed = 0;
  _found = false;
  for (OneEuroFilter& filter : _filters) filter.Reset();
  for (Button& button : _buttons) {
    button.Pressed = false;
    button.Run = 0;
  }
}

// Refuses fits that fold the target over or give it an absurd size. In a 640 x 480 picture the
// outline must cover between 1536 and 15360000 pixels; the upper limit exceeds the picture because
// a near target reaches beyond its edges.
bool TargetTracker::Plausible(const cv::Matx33d& homography, cv::Size frame) const {
  const float w = static_cast<float>(_reference.Picture.cols);
  const float h = static_cast<float>(_reference.Picture.rows);
  const std::vector<cv::Point2f> corners = Project(homography, {{0, 0}, {w, 0}, {w, h}, {0, h}});
  if (!cv::isContourConvex(corners)) return false;
  const double area = cv::contourArea(corners);
  return area > 0.005 * frame.area() && area < 50.0 * frame.area();
}

// The point lists change only on success, whereas `homography` may already hold a refused fit when
// this returns false, so callers must not use it then.
bool TargetTracker::FitHomography(const std::vector<cv::Point2f>& reference, const std::vector<cv::Point2f>& picture,
                                  int minInliers, cv::Size frame, cv::Matx33d& homography) {
  if (picture.size() < static_cast<std::size_t>(minInliers)) return false;
  std::vector<unsigned char> inliers;
  const cv::Mat found = cv::findHomography(reference, picture, cv::RANSAC, RansacPixels, inliers);
  if (found.empty() || cv::countNonZero(inliers) < minInliers) return false;
  homography = ToMatx(found);
  if (!Plausible(homography, frame)) return false;
  std::vector<std::size_t> kept;
  for (std::size_t i = 0; i < inliers.size(); ++i) {
    if (inliers[i] != 0) kept.push_back(i);
  }
  const std::size_t count = std::min(kept.size(), MaxFlowPoints);
  _points.clear();
  _referencePoints.clear();
  for (std::size_t k = 0; k < count; ++k) {
    // Spreads the choice over all inliers: with 300 kept and a count of 120, k = 0, 1, 2 and 119
    // take entries 0, 2, 5 and 297. With no more than the maximum, each inlier is taken once.
    const std::size_t i = kept[k * kept.size() / count];
    _points.push_back(picture[i]);
    _referencePoints.push_back(reference[i]);
  }
  return true;
}

bool TargetTracker::Detect(const cv::Mat& gray, cv::Matx33d& homography) {
  std::vector<cv::KeyPoint> keypoints;
  cv::Mat descriptors;
  _orb->detectAndCompute(gray, cv::noArray(), keypoints, descriptors);
  // Fewer rows could not give enough inliers, and the check also meets MatchNearestTwo's need for
  // two reference rows.
  if (descriptors.rows < MinDetectionInliers || _reference.Descriptors.rows < MinDetectionInliers) return false;
  const std::vector<NearestTwo> matches = MatchNearestTwo(descriptors, _reference.Descriptors);
  std::vector<cv::Point2f> framePoints;
  std::vector<cv::Point2f> referencePoints;
  for (std::size_t i = 0; i < matches.size(); ++i) {
    if (static_cast<float>(matches[i].BestDistance) < RatioTest * static_cast<float>(matches[i].SecondDistance)) {
      framePoints.push_back(keypoints[i].pt);
      referencePoints.push_back(_reference.Points[static_cast<std::size_t>(matches[i].Best)]);
    }
  }
  if (!FitHomography(referencePoints, framePoints, MinDetectionInliers, gray.size(), homography)) return false;
  // Counted after the thinning in FitHomography, so that Track compares like with like: from 120
  // points, a new detection is tried once fewer than 60 are left.
  _pointsAtDetection = _points.size();
  return true;
}

// The flow runs from the reference picture, warped to where the target was last seen and brought
// to the picture's light, to the new picture: the points never drift from their reference.
bool TargetTracker::FollowFlow(const cv::Mat& gray, cv::Matx33d& homography) {
  if (!_tracking || _referencePoints.size() < static_cast<std::size_t>(MinFlowInliers)) return false;
  // Only the part of the picture around the target's last outline is warped and followed.
  const float w = static_cast<float>(_reference.Picture.cols);
  const float h = static_cast<float>(_reference.Picture.rows);
  const std::vector<cv::Point2f> outline = Project(_homography, {{0, 0}, {w, 0}, {w, h}, {0, h}});
  // Adding the size and then moving the corner widens the box by the margin on each side: a 200 x
  // 150 box at (100, 100) becomes 280 x 230 at (60, 60). It is then cut to the picture, and
  // nothing left means there is nothing to follow.
  const cv::Rect area =
      (cv::boundingRect(outline) + cv::Size(2 * FlowMargin, 2 * FlowMargin) - cv::Point(FlowMargin, FlowMargin)) &
      cv::Rect(0, 0, gray.cols, gray.rows);
  if (area.area() == 0) return false;
  const cv::Point2f offset(static_cast<float>(area.x), static_cast<float>(area.y));
  const cv::Matx33d shift(1, 0, -area.x, 0, 1, -area.y, 0, 0, 1);
  // The shift comes after the homography, taking picture pixels to pixels of the cut-out area;
  // `offset` does the same for the points below.
  cv::warpPerspective(_reference.Picture, _warped, cv::Mat(shift * _homography), area.size(), cv::INTER_LINEAR);
  // Where the warped target lies in the area: its outline, filled.
  std::vector<cv::Point> corners;
  for (const cv::Point2f& corner : outline) corners.emplace_back(cv::Point2f(corner - offset));
  // create reuses the memory when the size is unchanged and does not clear it, hence the setTo.
  // The mask keeps the background and the warp's black border out of the brightness figures.
  _mask.create(area.size(), CV_8UC1);
  _mask.setTo(0);
  cv::fillConvexPoly(_mask, corners, cv::Scalar(255));
  const cv::Mat picture = gray(area);
  cv::Scalar frameMean, frameDeviation, warpedMean, warpedDeviation;
  cv::meanStdDev(picture, frameMean, frameDeviation, _mask);
  cv::meanStdDev(_warped, warpedMean, warpedDeviation, _mask);
  // A nearly even picture is left alone, as dividing by its tiny deviation would blow up the gain.
  if (warpedDeviation[0] > 1) {
    const double gain = frameDeviation[0] / warpedDeviation[0];
    // Gives the warped picture the mean and deviation of the camera's: from 100 and 20 to 130 and
    // 30 the gain is 1.5 and the offset -20, so 120 becomes 160.
    _warped.convertTo(_warped, -1, gain, frameMean[0] - gain * warpedMean[0]);
  }
  // The start points have the order of _referencePoints, so index i still names the same pair
  // after the flow.
  std::vector<cv::Point2f> from = Project(_homography, _referencePoints);
  for (cv::Point2f& point : from) point -= offset;
  std::vector<cv::Point2f> next;
  std::vector<unsigned char> status;
  std::vector<float> error;
  cv::calcOpticalFlowPyrLK(_warped, picture, from, next, status, error, cv::Size(21, 21), 3);
  for (cv::Point2f& point : next) point += offset;
  std::vector<cv::Point2f> kept;
  std::vector<cv::Point2f> keptReference;
  const cv::Rect2f inside(0, 0, static_cast<float>(gray.cols), static_cast<float>(gray.rows));
  for (std::size_t i = 0; i < next.size(); ++i) {
    // The flow can report success for a point that has left the picture, so the position is
    // checked too.
    if (status[i] == 0 || !inside.contains(next[i])) continue;
    kept.push_back(next[i]);
    keptReference.push_back(_referencePoints[i]);
  }
  return FitHomography(keptReference, kept, MinFlowInliers, gray.size(), homography);
}

// Uses the points left by this picture's fit, so it must follow a successful one, and `camera`
// must be scaled to the picture they were found in.
bool TargetTracker::EstimatePose(const Intrinsics& camera, Vector2 size, ArPose& pose) const {
  const double sx = size.x / _reference.Picture.cols;
  const double sy = size.y / _reference.Picture.rows;
  std::vector<cv::Point3d> object;
  std::vector<cv::Point2d> image;
  for (std::size_t i = 0; i < _points.size(); ++i) {
    // The origin is the target's centre, in the units of `size`: for 480 pixels and a width of
    // 240, the right edge lies at +120. All points have z = 0, the flat object that SOLVEPNP_IPPE
    // requires.
    object.emplace_back((_referencePoints[i].x - _reference.Picture.cols / 2.0) * sx,
                        (_referencePoints[i].y - _reference.Picture.rows / 2.0) * sy, 0);
    image.emplace_back(_points[i]);
  }
  cv::Mat rvec;
  cv::Mat tvec;
  if (!cv::solvePnP(object, image, cv::Mat(camera.CameraMatrix), camera.Distortion, rvec, tvec, false,
                    cv::SOLVEPNP_IPPE)) {
    return false;
  }
  const cv::Vec3d r(rvec);
  const double angle = cv::norm(r);
  // The rotation vector's length is the angle and its direction the axis. Near zero there is no
  // direction to take, so any unit axis serves: its sine is about 0 and the result is no rotation.
  const cv::Vec3d axis = angle > 1e-12 ? r / angle : cv::Vec3d(1, 0, 0);
  const double s = std::sin(angle / 2);
  pose.Rotation = Quaternion(static_cast<float>(axis[0] * s), static_cast<float>(axis[1] * s),
                             static_cast<float>(axis[2] * s), static_cast<float>(std::cos(angle / 2)));
  const cv::Vec3d t(tvec);
  pose.Translation = {static_cast<float>(t[0]), static_cast<float>(t[1]), static_cast<float>(t[2])};
  // A target behind the camera is refused, though `pose` has been filled in by then.
  return t[2] > 0;
}

ArPose TargetTracker::Smooth(const ArPose& pose, double seconds) {
  Quaternion q = pose.Rotation;
  // q and -q are one rotation: keep the filtered components on one side.
  if (Quaternion::Dot(q, _lastRotation) < 0) q = {-q.x, -q.y, -q.z, -q.w};
  // The value is stored after the sign change, so the next picture is compared with the side the
  // filters are really on.
  _lastRotation = q;
  const double raw[7] = {pose.Translation.x, pose.Translation.y, pose.Translation.z, q.x, q.y, q.z, q.w};
  double out[7];
  for (int i = 0; i < 7; ++i) out[i] = _filters[static_cast<std::size_t>(i)].Filter(raw[i], seconds);
  ArPose smoothed;
  smoothed.Translation = {static_cast<float>(out[0]), static_cast<float>(out[1]), static_cast<float>(out[2])};
  // Filtering the four components separately loses the unit length, which Normalized restores.
  smoothed.Rotation = Quaternion(static_cast<float>(out[3]), static_cast<float>(out[4]), static_cast<float>(out[5]),
                                 static_cast<float>(out[6]))
                          .Normalized();
  return smoothed;
}

void TargetTracker::UpdateButtons(const cv::Mat& gray, const cv::Matx33d& homography) {
  const cv::Rect2f inside(0, 0, static_cast<float>(gray.cols), static_cast<float>(gray.rows));
  for (Button& button : _buttons) {
    const std::vector<cv::Point2f> corners = Project(homography, button.Corners);
    // A button outside the picture keeps its state: nothing is known of it.
    if (!std::all_of(corners.begin(), corners.end(), [&](cv::Point2f p) { return inside.contains(p); })) continue;
    cv::Mat score;
    cv::matchTemplate(Patch(gray, corners), button.Reference, score, cv::TM_CCOEFF_NORMED);
    // Patch and reference have equal sizes, so there is one score, at most 1. The normed
    // coefficient ignores even changes of brightness and contrast.
    const double likeness = score.at<float>(0, 0);
    const bool disagrees = button.Pressed ? likeness > ButtonClear : likeness < ButtonCovered;
    // Only an unbroken run of disagreeing pictures flips the button; a single one that agrees
    // starts the count again.
    button.Run = disagrees ? button.Run + 1 : 0;
    if (button.Run >= ButtonAfter) {
      button.Pressed = !button.Pressed;
      button.Run = 0;
    }
  }
}

TargetTracker::Result TargetTracker::Track(const cv::Mat& gray, double seconds, const Intrinsics& camera,
                                           Vector2 size) {
  cv::Matx33d homography;
  bool seen = FollowFlow(gray, homography);
  if (!seen || _points.size() < RedetectShare * static_cast<double>(_pointsAtDetection)) {
    const std::vector<cv::Point2f> points = _points;
    const std::vector<cv::Point2f> referencePoints = _referencePoints;
    // Kept apart from `homography` so that a failed detection cannot spoil the fit the flow has
    // just made.
    cv::Matx33d detected;
    if (Detect(gray, detected)) {
      // Feature corners sit only roughly where the flow finds them: refine them in this picture.
      homography = detected;
      // FollowFlow starts from _homography and refuses to run unless _tracking is set, so both
      // must be in place before the refinement.
      _homography = detected;
      _tracking = true;
      const std::vector<cv::Point2f> found = _points;
      const std::vector<cv::Point2f> foundReference = _referencePoints;
      if (!FollowFlow(gray, homography)) {
        // The failed refinement may have written a refused fit into `homography`, so the detected
        // one is put back.
        homography = detected;
        _points = found;
        _referencePoints = foundReference;
      }
      seen = true;
    } else if (seen) {
      _points = points;
      _referencePoints = referencePoints;
    }
  }
  ArPose pose;
  // A fit without a usable pose counts as not seen, which turns _tracking off and makes the next
  // picture start with a detection.
  if (seen) seen = EstimatePose(camera, size, pose);
  _tracking = seen;
  _homography = homography;
  if (seen) {
    // A target seen again after it was lost starts its smoothing afresh.
    if (_seen == 0 && !_found) {
      for (OneEuroFilter& filter : _filters) filter.Reset();
    }
    _missed = 0;
    ++_seen;
    _lastPose = Smooth(pose, seconds);
    UpdateButtons(gray, homography);
    // _seen falls to 0 at each miss, so the target must be seen in FoundAfter pictures in a row
    // before it is first reported.
    if (_seen >= FoundAfter) _found = true;
  } else {
    _seen = 0;
    _points.clear();
    _referencePoints.clear();
    // Until LostAfter misses in a row, a found target goes on being reported with its last pose
    // and button states, which bridges short gaps.
    if (++_missed >= LostAfter && _found) Forget();
  }
  Result result;
  result.Found = _found;
  result.Pose = _lastPose;
  if (_found) {
    for (const Button& button : _buttons) {
      if (button.Pressed) result.Pressed.push_back(button.Name);
    }
  }
  return result;
}

}  // namespace engine::ar
