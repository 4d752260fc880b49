// The camera-source module: OpenCV's video input behind the CaptureStream interface, loaded by
// CameraSource only when a camera or a video is asked for.

#include <opencv2/videoio.hpp>

#include "backends/ar/capture_stream.h"

namespace {

class VideoCaptureStream final : public engine::ar::CaptureStream {
 public:
  explicit VideoCaptureStream(cv::VideoCapture capture) : _capture(std::move(capture)) {}
  bool Read(cv::Mat& bgr) override { return _capture.read(bgr); }
  [[nodiscard]] double ReportedRate() const override { return _capture.get(cv::CAP_PROP_FPS); }

 private:
  cv::VideoCapture _capture;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) engine::ar::CaptureStream* padvinder_open_capture_stream(
    const char* name, bool device) {
  cv::VideoCapture capture(name, device ? cv::CAP_V4L2 : cv::CAP_ANY);
  if (!capture.isOpened()) return nullptr;
  return new VideoCaptureStream(std::move(capture));
}
