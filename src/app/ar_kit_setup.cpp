#include "app/ar_kit_setup.h"

#include <algorithm>

#include "backends/ar/opencv_ar_kit.h"
#include "platform/ar_tracker.h"
#include "platform/log.h"

namespace padvinder {

namespace {

// The data sets shipped in the content's AR folder; a copy in the data directory (made by the
// data-set copier) is read instead where it is whole.
std::vector<std::filesystem::path> DataSets(const AppOptions& options) {
  std::vector<std::filesystem::path> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(options.ContentDir / "AR", error)) {
    if (entry.path().extension() != ".xml") continue;
    const std::filesystem::path copy = options.DataDir / entry.path().filename();
    std::filesystem::path dat = copy;
    dat.replace_extension(".dat");
    found.push_back(std::filesystem::is_regular_file(copy) && std::filesystem::is_regular_file(dat) ? copy
                                                                                                    : entry.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace

void SetUpArKit(engine::World& world, const AppOptions& options) {
  // No camera source: the kit stays absent without a word, as on a machine without a camera.
  if (options.ArCamera.empty() && options.ArVideo.empty()) return;
  engine::ar::KitOptions kit{options.ArCamera, options.ArVideo, options.ArIntrinsics, options.ArFov, DataSets(options)};
  std::string error;
  std::unique_ptr<engine::ar::OpenCvArKit> opened = engine::ar::OpenCvArKit::Open(kit, error);
  if (opened == nullptr) {
    engine::Log::Warning("[AR] " + error + ": AR is not offered");
    return;
  }
  engine::Log::Info("[AR] Camera " + opened->SourceName() + " tracks " + std::to_string(kit.DataSets.size()) +
                    " data set(s)");
  world.Service<engine::ArTracker>().SetKit(std::move(opened));
}

}  // namespace padvinder
