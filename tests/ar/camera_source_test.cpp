// The camera source reads its pictures ahead on a thread of its own: the game must still get each
// picture at the time it is due, in order, the one due now when it polls late, and the end once.

#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>

#include "backends/ar/camera_source.h"
#include "support/world_fixture.h"

namespace ar_test {
namespace {

using engine::ar::CameraSource;

constexpr int Pictures = 8;

// An image sequence whose picture k is grey k * 10.
class CameraSourceTest : public ::testing::Test {
 protected:
  CameraSourceTest() {
    for (int k = 0; k < Pictures; ++k) {
      cv::imwrite((Dir.Path() / ("p" + std::to_string(k) + ".png")).string(),
                  cv::Mat(48, 64, CV_8UC3, cv::Scalar::all(k * 10)));
    }
    std::string error;
    Source = CameraSource::OpenFile((Dir.Path() / "p%d.png").string(), error);
    if (Source == nullptr) throw std::runtime_error(error);
  }

  // The number of the picture delivered `periods` picture intervals after the first poll, or -1
  // when none is.
  int PictureAt(double periods) {
    cv::Mat bgr;
    if (!Source->Read(periods / Source->Rate(), bgr)) return -1;
    return bgr.at<cv::Vec3b>(0, 0)[0] / 10;
  }

  testing_support::TempDir Dir;
  std::unique_ptr<CameraSource> Source;
};

struct PollCase {
  const char* Name;
  std::vector<double> Periods;  // the times polled, in picture intervals from the first poll
  std::vector<int> Delivered;   // what each poll gives (-1: nothing)
};

class CameraSourcePollTest : public CameraSourceTest, public ::testing::WithParamInterface<PollCase> {};

TEST_P(CameraSourcePollTest, DeliversThePictureDueAtEachPoll) {
  std::vector<int> delivered;
  for (const double periods : GetParam().Periods) delivered.push_back(PictureAt(periods));
  EXPECT_EQ(delivered, GetParam().Delivered);
  EXPECT_FALSE(Source->Ended());
}

INSTANTIATE_TEST_SUITE_P(Polls, CameraSourcePollTest,
                         ::testing::Values(
                             // A game at twice the source's rate: a picture every second frame.
                             PollCase{"TwiceTheRate", {0, 0.5, 1, 1.5, 2, 2.5, 3}, {0, -1, 1, -1, 2, -1, 3}},
                             // A game that stalls skips to the picture due now.
                             PollCase{"LateSkips", {0, 0.3, 4.5, 4.8, 6}, {0, -1, 4, -1, 6}},
                             // A slower game: the picture due at each poll, never one behind.
                             PollCase{"TwoThirdsOfTheRate", {0, 1.5, 3, 4.5}, {0, 1, 3, 4}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CameraSourceTest, EndsOnceAfterTheLastPicture) {
  std::vector<int> delivered;
  for (int frame = 0; frame <= Pictures; ++frame) delivered.push_back(PictureAt(frame));
  EXPECT_EQ(delivered, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, -1}));
  EXPECT_TRUE(Source->Ended());
  EXPECT_EQ(PictureAt(100), -1);
}

// Closed while the reading thread waits to hand over its next picture, or has ended.
TEST_F(CameraSourceTest, ClosesAtAnyPoint) {
  EXPECT_EQ(PictureAt(0), 0);
  Source.reset();
  std::string error;
  Source = CameraSource::OpenFile((Dir.Path() / "p%d.png").string(), error);
  ASSERT_NE(Source, nullptr) << error;
  EXPECT_EQ(PictureAt(0), 0);
  EXPECT_EQ(PictureAt(100), -1);
  EXPECT_TRUE(Source->Ended());
  Source.reset();
}

}  // namespace
}  // namespace ar_test
