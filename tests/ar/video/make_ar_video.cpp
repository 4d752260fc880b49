// ar_synthetic_video OUT_DIR FRAMES: an image sequence (OUT_DIR/0000.png, ...) of the shipped
// target as a hand-held camera sees it, slowly circling 40 cm above the paper and never losing
// it: the camera picture of the windowed AR run and its frame-rate measurement.

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include <opencv2/imgcodecs.hpp>

#include "../synthetic_camera.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: ar_synthetic_video OUT_DIR FRAMES\n");
    return 1;
  }
  const std::filesystem::path out = argv[1];
  const int frames = std::stoi(argv[2]);
  std::filesystem::create_directories(out);
  ar_test::SyntheticCamera camera;
  for (int k = 0; k < frames; ++k) {
    const double phase = k / 30.0;
    const ar_test::Pose pose{25 + 8 * std::sin(phase),
                             10 * std::sin(phase / 2),
                             {20 * std::cos(phase), 15 * std::sin(phase), 400 + 20 * std::sin(phase / 3)}};
    char name[16];
    std::snprintf(name, sizeof name, "%04d.png", k);
    if (!cv::imwrite((out / name).string(), camera.Picture(pose, ar_test::Faults{1, 0, 0, 2, {}}))) {
      std::fprintf(stderr, "ar_synthetic_video: cannot write %s\n", (out / name).c_str());
      return 2;
    }
  }
  return 0;
}
