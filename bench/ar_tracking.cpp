// The AR tracker on 640 x 480 camera pictures of the shipped target. Goals (release build, one
// core): tracking a picture while the target stays in view under 8 ms, a detection under 30 ms.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "backends/ar/target_tracker.h"

namespace {

const std::filesystem::path Content = PADVINDER_CONTENT;

struct Scene {
  engine::ar::DataSetFile DataSet;
  engine::ar::Intrinsics Camera = engine::ar::Intrinsics::FromFieldOfView(60, {640, 480});
  cv::Mat Frames[2];

  Scene() {
    std::string error;
    DataSet = *engine::ar::LoadDataSet(Content / "AR" / "PadvinderKaart.xml", error);
    const cv::Mat target = cv::imread((Content / "AR" / "PadvinderKaart.png").string(), cv::IMREAD_GRAYSCALE);
    // The target a little tilted in the middle of the picture, and moved by a few pixels.
    for (int k = 0; k < 2; ++k) {
      const cv::Point2f from[4] = {{0, 0}, {1200, 0}, {1200, 1200}, {0, 1200}};
      const cv::Point2f to[4] = {
          {200.f + 3 * k, 110}, {450.f + 3 * k, 120}, {480.f + 3 * k, 380}, {170.f + 3 * k, 370}};
      Frames[k] = cv::Mat(480, 640, CV_8UC1, cv::Scalar(120));
      cv::warpPerspective(target, Frames[k], cv::getPerspectiveTransform(from, to), Frames[k].size(), cv::INTER_AREA,
                          cv::BORDER_TRANSPARENT);
    }
  }
  [[nodiscard]] const engine::ArImageTarget& Target() const { return DataSet.Description.Trackables.front(); }
};

void BM_ArTrackPicture(benchmark::State& state) {
  Scene scene;
  engine::ar::TargetTracker tracker(scene.DataSet.References.front(), scene.Target());
  double seconds = 0;
  for (int k = 0; k < 3; ++k)
    tracker.Track(scene.Frames[k % 2], seconds += 1.0 / 30, scene.Camera, scene.Target().Size);
  int k = 0;
  for (auto _ : state) {
    const auto result = tracker.Track(scene.Frames[++k % 2], seconds += 1.0 / 30, scene.Camera, scene.Target().Size);
    if (!result.Found) state.SkipWithError("the target was lost");
  }
}
BENCHMARK(BM_ArTrackPicture)->Unit(benchmark::kMillisecond);

void BM_ArDetect(benchmark::State& state) {
  Scene scene;
  engine::ar::TargetTracker tracker(scene.DataSet.References.front(), scene.Target());
  cv::Matx33d homography;
  for (auto _ : state) {
    if (!tracker.Detect(scene.Frames[0], homography)) state.SkipWithError("the target was not found");
  }
}
BENCHMARK(BM_ArDetect)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
