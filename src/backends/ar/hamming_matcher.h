#pragma once
// The two reference descriptors nearest to each picture descriptor by Hamming distance (ORB's
// 32-byte binary descriptors), for the ratio test of a detection. A plain scan like OpenCV's
// brute-force matcher, several times faster: four 64-bit words per descriptor, the processor's
// population count where it has one.

#include <vector>

#include <opencv2/core.hpp>

namespace engine::ar {

struct NearestTwo {
  int Best = -1;  // reference row of the nearest; the first such row on a tie
  int BestDistance = 0;
  int SecondDistance = 0;  // the next nearest row's distance (may equal BestDistance)
};

// One entry per row of `picture`; both are CV_8UC1 with 32 columns, `reference` has at least two
// rows.
[[nodiscard]] std::vector<NearestTwo> MatchNearestTwo(const cv::Mat& picture, const cv::Mat& reference);

}  // namespace engine::ar
