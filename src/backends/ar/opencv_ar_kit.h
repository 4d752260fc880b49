#pragma once
// The AR kit on OpenCV: a camera source, the loaded data sets, one tracker per target.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/ar/camera_source.h"
#include "backends/ar/data_set_file.h"
#include "backends/ar/intrinsics.h"
#include "backends/ar/target_tracker.h"
#include "platform/ar_tracker.h"

namespace engine::ar {

// How to open a kit: one camera source, the camera's calibration or field of view, data sets.
struct KitOptions {
  std::string Camera;                           // a V4L2 device
  std::filesystem::path Video;                  // or a video file or image sequence
  std::filesystem::path Intrinsics;             // a calibration file, else
  std::optional<double> FieldOfView;            // a horizontal field of view in degrees (default 60)
  std::vector<std::filesystem::path> DataSets;  // ".xml" files
};

class OpenCvArKit final : public engine::ArKit {
 public:
  static constexpr double DefaultFieldOfView = 60;

  // Nothing, with one reason naming the file or device, when any part cannot be had.
  [[nodiscard]] static std::unique_ptr<OpenCvArKit> Open(const KitOptions& options, std::string& error);

  [[nodiscard]] std::vector<engine::ArDataSet> LoadedDataSets() const override;
  engine::ArPoll Poll(double realSeconds, std::span<const engine::ArDataSet> dataSets,
                      engine::ArObservation& out) override;
  void Reset() override;
  [[nodiscard]] float FieldOfView() const override;
  [[nodiscard]] std::string SourceName() const override { return _source->Name(); }

 private:
  OpenCvArKit(std::unique_ptr<CameraSource> source, Intrinsics camera, std::vector<DataSetFile> dataSets);

  std::unique_ptr<CameraSource> _source;
  Intrinsics _camera;
  std::vector<DataSetFile> _dataSets;
  // One per target of each data set, in order.
  std::vector<std::vector<TargetTracker>> _trackers;
  // The camera picture in grey, kept so that its memory serves every picture.
  cv::Mat _gray;
};

}  // namespace engine::ar
