// The tracker on synthetic pictures with known poses: found and lost in time, the pose within
// 2 degrees and 2 % of the distance, a still camera steady, a hand tolerated, buttons pressed.

#include <gtest/gtest.h>

#include <cmath>
#include <opencv2/imgproc.hpp>

#include "backends/ar/data_set_file.h"
#include "backends/ar/target_tracker.h"
#include "synthetic_camera.h"

namespace ar_test {
namespace {

using engine::ar::TargetTracker;

class TrackerTest : public ::testing::Test {
 protected:
  TrackerTest() {
    std::string error;
    auto loaded = engine::ar::LoadDataSet(TargetXml(), error);
    if (!loaded) throw std::runtime_error(error);
    _dataSet = std::move(*loaded);
    _tracker = std::make_unique<TargetTracker>(_dataSet.References.front(), Target());
  }

  const engine::ArImageTarget& Target() const { return _dataSet.Description.Trackables.front(); }

  TargetTracker::Result See(const Pose& pose, const Faults& faults = {}) {
    cv::Mat gray;
    cv::cvtColor(_camera.Picture(pose, faults), gray, cv::COLOR_BGR2GRAY);
    return _tracker->Track(gray, _frame++ / 30.0, Camera(), Target().Size);
  }

  // A pose out of view: the target well beside the picture.
  static Pose Away() { return Pose{0, 0, {1500, 0, 400}}; }

  engine::ar::DataSetFile _dataSet;
  std::unique_ptr<TargetTracker> _tracker;
  SyntheticCamera _camera;
  int _frame = 0;
};

void ExpectPoseNear(const TargetTracker::Result& seen, const Pose& truth, const std::string& where) {
  ASSERT_TRUE(seen.Found) << where;
  const cv::Vec3d t(seen.Pose.Translation.x, seen.Pose.Translation.y, seen.Pose.Translation.z);
  EXPECT_LT(AngleBetween(seen.Pose.Rotation, truth.Quaternion()), 2.0) << where;
  EXPECT_LT(cv::norm(t - truth.CentreMm), 0.02 * cv::norm(truth.CentreMm)) << where;
}

// A camera moving round the target (up to 43 degrees of tilt, 45 cm away) under changing light,
// with motion blur and noise.
TEST_F(TrackerTest, FindsTheTargetWithinThreeFramesAndFollowsItsPose) {
  int foundAt = -1;
  for (int k = 0; k < 24; ++k) {
    const Pose pose{20 + 1.0 * k, -10 + 1.0 * k, {-30 + 2.5 * k, 10 - 1.0 * k, 380 + 3.0 * k}};
    const Faults faults{0.8 + 0.02 * k, static_cast<double>(k % 5) * 4, k % 3 == 0 ? 5 : 0, 3, {}};
    const TargetTracker::Result seen = See(pose, faults);
    if (seen.Found && foundAt < 0) foundAt = k;
    if (k >= 6) ExpectPoseNear(seen, pose, "frame " + std::to_string(k));
  }
  EXPECT_GE(foundAt, 0);
  EXPECT_LT(foundAt, 3);
}

TEST_F(TrackerTest, LostWithinFiveFramesOfLeavingAndFoundAgainWithinThreeOfReturning) {
  for (int k = 0; k < 5; ++k) See(Pose{15, 0, {0, 0, 420}});
  ASSERT_TRUE(See(Pose{15, 0, {0, 0, 420}}).Found);
  // It slides out sideways, then is gone.
  See(Pose{15, 0, {150, 0, 420}});
  int lostAfter = -1;
  for (int k = 0; k < 8 && lostAfter < 0; ++k) {
    if (!See(Away()).Found) lostAfter = k;
  }
  EXPECT_GE(lostAfter, 0);
  EXPECT_LT(lostAfter, 5);
  int foundAfter = -1;
  for (int k = 0; k < 6 && foundAfter < 0; ++k) {
    if (See(Pose{10, 5, {20, 0, 450}}).Found) foundAfter = k;
  }
  EXPECT_GE(foundAfter, 0);
  EXPECT_LT(foundAfter, 3);
}

TEST_F(TrackerTest, NothingIsFoundWithoutTheTarget) {
  for (int k = 0; k < 6; ++k) EXPECT_FALSE(See(Away(), Faults{1, 0, 0, 4, {}}).Found);
}

// Noise alone must not shake the level: a still camera at 40 cm.
TEST_F(TrackerTest, AStillCameraJittersUnderHalfAMillimetre) {
  const Pose still{25, 10, {10, -5, 400}};
  std::vector<cv::Vec3d> positions;
  for (int k = 0; k < 30; ++k) {
    const TargetTracker::Result seen = See(still, Faults{1, 0, 0, 3, {}});
    if (k >= 10 && seen.Found) {
      positions.emplace_back(seen.Pose.Translation.x, seen.Pose.Translation.y, seen.Pose.Translation.z);
    }
  }
  ASSERT_EQ(positions.size(), 20u);
  cv::Vec3d mean;
  for (const cv::Vec3d& p : positions) mean += p / static_cast<double>(positions.size());
  for (const cv::Vec3d& p : positions) EXPECT_LT(cv::norm(p - mean), 0.5);
}

// A hand over a third of the target, coming in while it is tracked.
TEST_F(TrackerTest, AHandOverPartOfTheTargetKeepsItTracked) {
  const Pose pose{20, -5, {0, 0, 400}};
  for (int k = 0; k < 4; ++k) See(pose);
  const Faults hand{1, 0, 0, 2, {{0, 40}, {70, 30}, {90, 180}, {0, 180}}};
  for (int k = 0; k < 8; ++k) ExpectPoseNear(See(pose, hand), pose, "hand frame " + std::to_string(k));
}

TEST_F(TrackerTest, ACoveredVirtualButtonIsPressedAndReleased) {
  const Pose pose{15, 0, {0, 0, 380}};
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(See(pose).Pressed.empty());
  // A finger over the left button (12..44 mm, 136..168 mm).
  const Faults finger{1, 0, 0, 2, {{8, 130}, {50, 130}, {50, 175}, {8, 175}}};
  std::vector<std::string> pressed;
  for (int k = 0; k < TargetTracker::ButtonAfter + 1; ++k) pressed = See(pose, finger).Pressed;
  EXPECT_EQ(pressed, std::vector<std::string>{"KnopLinks"});
  for (int k = 0; k < TargetTracker::ButtonAfter + 1; ++k) pressed = See(pose).Pressed;
  EXPECT_TRUE(pressed.empty());
}

}  // namespace
}  // namespace ar_test
