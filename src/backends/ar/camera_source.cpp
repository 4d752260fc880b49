#include "backends/ar/camera_source.h"

#include <cmath>
#include <filesystem>

namespace engine::ar {

namespace {

// Rates a source reports that are no rate (0, NaN, thousands) mean the common 30 per second.
constexpr double DefaultRate = 30;
constexpr double MaxRate = 240;

}  // namespace

CameraSource::CameraSource(std::string name, cv::VideoCapture capture, cv::Mat first)
    : _name(std::move(name)), _capture(std::move(capture)), _first(std::move(first)) {
  const double rate = _capture.get(cv::CAP_PROP_FPS);
  _rate = std::isfinite(rate) && rate > 0 && rate <= MaxRate ? rate : DefaultRate;
}

std::unique_ptr<CameraSource> CameraSource::Open(const std::string& name, cv::VideoCapture capture,
                                                 std::string& error) {
  if (!capture.isOpened()) {
    error = "the camera " + name + " cannot be opened";
    return nullptr;
  }
  cv::Mat first;
  if (!capture.read(first) || first.empty()) {
    error = "the camera " + name + " gives no picture";
    return nullptr;
  }
  return std::unique_ptr<CameraSource>(new CameraSource(name, std::move(capture), std::move(first)));
}

std::unique_ptr<CameraSource> CameraSource::OpenDevice(const std::string& device, std::string& error) {
  return Open(device, cv::VideoCapture(device, cv::CAP_V4L2), error);
}

std::unique_ptr<CameraSource> CameraSource::OpenFile(const std::string& file, std::string& error) {
  // A pattern names no file itself; a plain name must be a regular file (never a fifo).
  if (file.find('%') == std::string::npos && !std::filesystem::is_regular_file(file)) {
    error = "the video " + file + " is no readable file";
    return nullptr;
  }
  return Open(file, cv::VideoCapture(file, cv::CAP_ANY), error);
}

bool CameraSource::Read(double seconds, cv::Mat& bgr) {
  if (_ended) return false;
  if (_start < 0) _start = seconds;
  const long due = static_cast<long>(std::floor((seconds - _start) * _rate + 1e-6)) + 1;
  if (_delivered >= due) return false;
  if (_delivered == 0) {
    bgr = _first.clone();
    _delivered = 1;
  }
  // A source read late skips to the picture due now, as a live camera would.
  while (_delivered < due) {
    if (!_capture.read(bgr) || bgr.empty()) {
      _ended = true;
      return false;
    }
    ++_delivered;
  }
  return true;
}

}  // namespace engine::ar
