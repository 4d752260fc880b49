#pragma once
// Where the camera pictures come from: a V4L2 device, a video file or an image sequence (a
// printf pattern such as frames/%04d.png), each delivered at the source's own rate. A thread of
// its own reads (and decodes) the next picture while the game runs its frames, so waiting for a
// device or decoding a video no longer holds up a frame; the pictures and the times they come at
// are the same as if they were read on the spot.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <opencv2/core.hpp>

#include "backends/ar/capture_stream.h"

namespace engine::ar {

class CameraSource {
 public:
  // A device ("/dev/video0") or a file; nothing, with the reason naming it, when it cannot open
  // or gives no first picture.
  [[nodiscard]] static std::unique_ptr<CameraSource> OpenDevice(const std::string& device, std::string& error);
  [[nodiscard]] static std::unique_ptr<CameraSource> OpenFile(const std::string& file, std::string& error);

  ~CameraSource();
  CameraSource(const CameraSource&) = delete;
  CameraSource& operator=(const CameraSource&) = delete;

  // The picture due at `seconds` (since the first read), when one is: true with it in `bgr`.
  // A source that stops delivering leaves Ended() set.
  bool Read(double seconds, cv::Mat& bgr);
  [[nodiscard]] bool Ended() const { return _ended; }
  [[nodiscard]] const std::string& Name() const { return _name; }
  [[nodiscard]] cv::Size FrameSize() const { return _frameSize; }
  [[nodiscard]] double Rate() const { return _rate; }

 private:
  CameraSource(std::string name, std::unique_ptr<CaptureStream> capture, cv::Mat first);
  [[nodiscard]] static std::unique_ptr<CameraSource> Open(const std::string& name, bool device, std::string& error);
  // The reading thread: one picture ahead of the game, until the source ends or is closed.
  void ReadAhead();
  // The next picture in order, waiting for the reading thread when it is not read yet; false
  // when the source has no more.
  bool Next(cv::Mat& bgr);

  std::string _name;
  std::unique_ptr<CaptureStream> _capture;  // read by the reading thread only
  cv::Size _frameSize;
  double _rate = 30;
  double _start = -1;
  long _delivered = 0;
  bool _ended = false;

  std::mutex _mutex;
  std::condition_variable _changed;
  std::optional<cv::Mat> _ahead;  // the next picture, read; the first one is read at opening
  bool _sourceEnded = false;      // the reading thread found no more pictures
  bool _closing = false;
  std::thread _reader;  // started last, stopped first
};

}  // namespace engine::ar
