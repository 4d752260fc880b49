#include "backends/ar/camera_source.h"

#include <dlfcn.h>

#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

namespace engine::ar {

namespace {

// Rates a source reports that are no rate (0, NaN, thousands) mean the common 30 per second.
constexpr double DefaultRate = 30;
constexpr double MaxRate = 240;

// The camera-source module's places: installed, one level up from the game under the library
// folder; in the build tree, where it was built.
std::vector<std::filesystem::path> CaptureModulePlaces() {
  std::vector<std::filesystem::path> places;
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) places.push_back(program.parent_path().parent_path() / PADVINDER_AR_CAPTURE_INSTALLED);
  places.emplace_back(PADVINDER_AR_CAPTURE_BUILT);
  return places;
}

// The camera-source module's entry point, or null with the reason.
struct CaptureModuleEntry {
  OpenCaptureStream Open = nullptr;
  std::string Failure;
};

CaptureModuleEntry LoadCaptureModule() {
  CaptureModuleEntry entry;
  for (const std::filesystem::path& place : CaptureModulePlaces()) {
    std::error_code missing;
    if (!std::filesystem::is_regular_file(place, missing)) continue;
    void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      entry.Failure = "the camera module " + place.string() + " does not load: " + dlerror();
      continue;
    }
    entry.Open = reinterpret_cast<OpenCaptureStream>(dlsym(module, OpenCaptureStreamSymbol));
    if (entry.Open != nullptr) return entry;
    entry.Failure = "the camera module " + place.string() + " has no entry point";
  }
  if (entry.Failure.empty()) entry.Failure = "no camera module is installed";
  return entry;
}

// The module, loaded on the first call and kept for the run (its streams' code lives in it).
OpenCaptureStream CaptureModule(std::string& error) {
  static const CaptureModuleEntry entry = LoadCaptureModule();
  if (entry.Open == nullptr) error = entry.Failure;
  return entry.Open;
}

}  // namespace

CameraSource::CameraSource(std::string name, std::unique_ptr<CaptureStream> capture, cv::Mat first)
    : _name(std::move(name)), _capture(std::move(capture)), _frameSize(first.size()), _ahead(std::move(first)) {
  const double rate = _capture->ReportedRate();
  _rate = std::isfinite(rate) && rate > 0 && rate <= MaxRate ? rate : DefaultRate;
  _reader = std::thread([this] { ReadAhead(); });
}

CameraSource::~CameraSource() {
  {
    const std::lock_guard lock(_mutex);
    _closing = true;
  }
  _changed.notify_all();
  _reader.join();
}

void CameraSource::ReadAhead() {
  for (;;) {
    {
      std::unique_lock lock(_mutex);
      _changed.wait(lock, [this] { return _closing || !_ahead; });
      if (_closing) return;
    }
    cv::Mat picture;
    const bool read = _capture->Read(picture) && !picture.empty();
    {
      const std::lock_guard lock(_mutex);
      if (read) {
        _ahead = std::move(picture);
      } else {
        _sourceEnded = true;
      }
    }
    _changed.notify_all();
    if (!read) return;
  }
}

bool CameraSource::Next(cv::Mat& bgr) {
  {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [this] { return _ahead || _sourceEnded; });
    if (!_ahead) return false;
    bgr = std::move(*_ahead);
    _ahead.reset();
  }
  _changed.notify_all();
  return true;
}

std::unique_ptr<CameraSource> CameraSource::Open(const std::string& name, bool device, std::string& error) {
  const OpenCaptureStream open = CaptureModule(error);
  if (open == nullptr) return nullptr;
  std::unique_ptr<CaptureStream> capture(open(name.c_str(), device));
  if (capture == nullptr) {
    error = "the camera " + name + " cannot be opened";
    return nullptr;
  }
  cv::Mat first;
  if (!capture->Read(first) || first.empty()) {
    error = "the camera " + name + " gives no picture";
    return nullptr;
  }
  return std::unique_ptr<CameraSource>(new CameraSource(name, std::move(capture), std::move(first)));
}

std::unique_ptr<CameraSource> CameraSource::OpenDevice(const std::string& device, std::string& error) {
  return Open(device, true, error);
}

std::unique_ptr<CameraSource> CameraSource::OpenFile(const std::string& file, std::string& error) {
  // A pattern names no file itself; a plain name must be a regular file (never a fifo).
  if (file.find('%') == std::string::npos && !std::filesystem::is_regular_file(file)) {
    error = "the video " + file + " is no readable file";
    return nullptr;
  }
  return Open(file, false, error);
}

bool CameraSource::Read(double seconds, cv::Mat& bgr) {
  if (_ended) return false;
  if (_start < 0) _start = seconds;
  const long due = static_cast<long>(std::floor((seconds - _start) * _rate + 1e-6)) + 1;
  if (_delivered >= due) return false;
  // A source read late skips to the picture due now, as a live camera would.
  while (_delivered < due) {
    if (!Next(bgr)) {
      _ended = true;
      return false;
    }
    ++_delivered;
  }
  return true;
}

}  // namespace engine::ar
