#pragma once
// A stream of camera pictures as OpenCV's video input gives them. The video input library, and the
// ~250 libraries it pulls in, cost a run about 60 MB and a quarter of a second to load, so it lives
// in a module of its own (capture/) that is loaded only when a camera source is asked for.

#include <opencv2/core.hpp>

namespace engine::ar {

class CaptureStream {
 public:
  virtual ~CaptureStream() = default;
  // The next picture, in BGR; false when none comes.
  virtual bool Read(cv::Mat& bgr) = 0;
  // The rate the source reports (it may be 0 or nonsense: the caller decides).
  [[nodiscard]] virtual double ReportedRate() const = 0;
};

// The module's one entry point: a stream on a V4L2 device (`device` true) or a file or image
// sequence, or null when it cannot be opened. The caller owns the stream.
using OpenCaptureStream = CaptureStream* (*)(const char* name, bool device);
inline constexpr const char* OpenCaptureStreamSymbol = "padvinder_open_capture_stream";

}  // namespace engine::ar
