/*
 * Turns camera or video pictures into observations of image targets. Open gathers the source, the
 * intrinsics and the data sets, and gives up with a reason at the first one that fails. The
 * constructor then builds trackers in the same nested order as the data sets, and Poll relies on
 * that order to pair each tracker with the caller's target. Each Poll reads at most one picture,
 * runs the trackers on its grey copy and hands out the picture in RGB.
 */
#include "backends/ar/opencv_ar_kit.h"

#include <opencv2/imgproc.hpp>

namespace engine::ar {

std::unique_ptr<OpenCvArKit> OpenCvArKit::Open(const KitOptions& options, std::string& error) {
  // A camera device wins over a video when both are given.
  std::unique_ptr<CameraSource> source = !options.Camera.empty() ? CameraSource::OpenDevice(options.Camera, error)
                                         : !options.Video.empty()
                                             ? CameraSource::OpenFile(options.Video.string(), error)
                                             : nullptr;
  if (source == nullptr) {
    if (error.empty()) error = "no camera source";
    return nullptr;
  }
  std::optional<Intrinsics> camera;
  if (!options.Intrinsics.empty()) {
    camera = Intrinsics::Load(options.Intrinsics, error);
    if (!camera) return nullptr;
    camera = camera->ScaledTo(source->FrameSize());
  } else {
    camera = Intrinsics::FromFieldOfView(options.FieldOfView.value_or(DefaultFieldOfView), source->FrameSize());
  }
  std::vector<DataSetFile> dataSets;
  for (const std::filesystem::path& xml : options.DataSets) {
    std::optional<DataSetFile> dataSet = LoadDataSet(xml, error);
    if (!dataSet) return nullptr;
    dataSets.push_back(std::move(*dataSet));
  }
  if (dataSets.empty()) {
    error = "no data set of image targets";
    return nullptr;
  }
  return std::unique_ptr<OpenCvArKit>(new OpenCvArKit(std::move(source), *camera, std::move(dataSets)));
}

OpenCvArKit::OpenCvArKit(std::unique_ptr<CameraSource> source, Intrinsics camera, std::vector<DataSetFile> dataSets)
    : _source(std::move(source)), _camera(std::move(camera)), _dataSets(std::move(dataSets)) {
  for (const DataSetFile& dataSet : _dataSets) {
    std::vector<TargetTracker> trackers;
    for (std::size_t i = 0; i < dataSet.References.size(); ++i) {
      // Features and target are paired by index, so both lists must have the same order and
      // length.
      trackers.emplace_back(dataSet.References[i], dataSet.Description.Trackables[i]);
    }
    _trackers.push_back(std::move(trackers));
  }
}

std::vector<engine::ArDataSet> OpenCvArKit::LoadedDataSets() const {
  std::vector<engine::ArDataSet> out;
  for (const DataSetFile& dataSet : _dataSets) out.push_back(dataSet.Description);
  return out;
}

float OpenCvArKit::FieldOfView() const { return static_cast<float>(_camera.VerticalFieldOfView()); }

void OpenCvArKit::Reset() {
  for (auto& trackers : _trackers) {
    for (TargetTracker& tracker : trackers) tracker.Reset();
  }
}

engine::ArPoll OpenCvArKit::Poll(double realSeconds, std::span<const engine::ArDataSet> dataSets,
                                 engine::ArObservation& out) {
  cv::Mat bgr;
  // Without a new picture, `out` is left untouched and the trackers keep their state.
  if (!_source->Read(realSeconds, bgr)) return _source->Ended() ? engine::ArPoll::Ended : engine::ArPoll::Nothing;
  const Intrinsics camera = _camera.ScaledTo(bgr.size());
  cv::cvtColor(bgr, _gray, cv::COLOR_BGR2GRAY);
  // The caller's sets must keep the order of LoadedDataSets and their targets, since both are
  // looked up by index.
  for (std::size_t set = 0; set < _trackers.size() && set < dataSets.size(); ++set) {
    for (std::size_t t = 0; t < _trackers[set].size(); ++t) {
      // `out.Found` must be false on entry: otherwise every tracker would be reset and none run.
      TargetTracker& tracker = _trackers[set][t];
      // An inactive set is not looked for; the first target found is the one reported.
      if (!dataSets[set].Active || out.Found) {
        tracker.Reset();
        continue;
      }
      const engine::ArImageTarget& target = dataSets[set].Trackables[t];
      TargetTracker::Result result = tracker.Track(_gray, realSeconds, camera, target.Size);
      if (!result.Found) continue;
      out.Found = true;
      out.Target = target.Name;
      out.Pose = result.Pose;
      out.PressedButtons = std::move(result.Pressed);
    }
  }
  // Converted straight into the observation's pixels.
  out.Width = bgr.cols;
  out.Height = bgr.rows;
  out.Rgb.resize(bgr.total() * 3);
  // This matrix only wraps the observation's buffer. Its size and type already fit the conversion,
  // so cvtColor writes there instead of allocating its own memory.
  cv::Mat rgb(bgr.size(), CV_8UC3, out.Rgb.data());
  cv::cvtColor(bgr, rgb, cv::COLOR_BGR2RGB);
  return engine::ArPoll::Picture;
}

}  // namespace engine::ar
