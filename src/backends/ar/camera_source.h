#pragma once
// Where the camera pictures come from: a V4L2 device, a video file or an image sequence (a
// printf pattern such as frames/%04d.png), each delivered at the source's own rate.

#include <memory>
#include <string>

#include <opencv2/core.hpp>

#include "backends/ar/capture_stream.h"

namespace engine::ar {

class CameraSource {
 public:
  // A device ("/dev/video0") or a file; nothing, with the reason naming it, when it cannot open
  // or gives no first picture.
  [[nodiscard]] static std::unique_ptr<CameraSource> OpenDevice(const std::string& device, std::string& error);
  [[nodiscard]] static std::unique_ptr<CameraSource> OpenFile(const std::string& file, std::string& error);

  // The picture due at `seconds` (since the first read), when one is: true with it in `bgr`.
  // A source that stops delivering leaves Ended() set.
  bool Read(double seconds, cv::Mat& bgr);
  [[nodiscard]] bool Ended() const { return _ended; }
  [[nodiscard]] const std::string& Name() const { return _name; }
  [[nodiscard]] cv::Size FrameSize() const { return _first.size(); }
  [[nodiscard]] double Rate() const { return _rate; }

 private:
  CameraSource(std::string name, std::unique_ptr<CaptureStream> capture, cv::Mat first);
  [[nodiscard]] static std::unique_ptr<CameraSource> Open(const std::string& name, bool device, std::string& error);

  std::string _name;
  std::unique_ptr<CaptureStream> _capture;
  cv::Mat _first;  // read at opening, to know that pictures come and their size
  double _rate = 30;
  double _start = -1;
  long _delivered = 0;
  bool _ended = false;
};

}  // namespace engine::ar
