// The detection's matcher finds what OpenCV's brute-force matcher finds: the nearest reference
// descriptor and the two nearest distances, for random descriptors and for near copies of them.

#include <gtest/gtest.h>

#include <opencv2/features2d.hpp>

#include "backends/ar/hamming_matcher.h"

namespace ar_test {
namespace {

TEST(HammingMatcherTest, AgreesWithOpenCvsBruteForceMatcher) {
  cv::RNG random(23);
  cv::Mat reference(300, 32, CV_8UC1);
  random.fill(reference, cv::RNG::UNIFORM, 0, 256);
  // Half the picture descriptors are references with a few bits flipped, half are unrelated.
  cv::Mat picture(120, 32, CV_8UC1);
  random.fill(picture, cv::RNG::UNIFORM, 0, 256);
  for (int r = 0; r < 60; ++r) {
    reference.row(random.uniform(0, reference.rows)).copyTo(picture.row(r));
    for (int flip = random.uniform(0, 20); flip > 0; --flip)
      picture.at<uchar>(r, random.uniform(0, 32)) ^= 1 << random.uniform(0, 8);
  }
  std::vector<std::vector<cv::DMatch>> expected;
  cv::BFMatcher(cv::NORM_HAMMING).knnMatch(picture, reference, expected, 2);
  const std::vector<engine::ar::NearestTwo> found = engine::ar::MatchNearestTwo(picture, reference);
  ASSERT_EQ(found.size(), expected.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(found[i].BestDistance, static_cast<int>(expected[i][0].distance)) << "row " << i;
    EXPECT_EQ(found[i].SecondDistance, static_cast<int>(expected[i][1].distance)) << "row " << i;
    if (found[i].BestDistance < found[i].SecondDistance) {
      EXPECT_EQ(found[i].Best, expected[i][0].trainIdx) << "row " << i;
    }
  }
}

TEST(HammingMatcherTest, TheFirstOfEqualNeighboursIsTheBest) {
  cv::Mat reference(3, 32, CV_8UC1, cv::Scalar(0));
  reference.row(2).setTo(cv::Scalar(255));
  const cv::Mat picture(1, 32, CV_8UC1, cv::Scalar(1));  // 32 bits from rows 0 and 1 alike
  const std::vector<engine::ar::NearestTwo> found = engine::ar::MatchNearestTwo(picture, reference);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].Best, 0);
  EXPECT_EQ(found[0].BestDistance, 32);
  EXPECT_EQ(found[0].SecondDistance, 32);
}

}  // namespace
}  // namespace ar_test
