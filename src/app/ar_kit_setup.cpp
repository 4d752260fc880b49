#include "app/ar_kit_setup.h"

#include <algorithm>

#include "backends/ar/opencv_ar_kit.h"
#include "platform/ar_tracker.h"
#include "platform/files.h"
#include "platform/log.h"

namespace padvinder {

namespace {

// The data sets shipped in the content's AR folder (read through the file layer, so content packed
// in an archive serves too); a copy in the data directory (made by the data-set copier) is read
// instead where it is whole.
std::vector<std::filesystem::path> DataSets(const AppOptions& options) {
  std::vector<std::filesystem::path> found;
  const std::filesystem::path shipped = options.ContentDir / "AR";
  for (const std::string& name : engine::Files::ListDirectory(shipped).value_or(std::vector<std::string>{})) {
    const std::filesystem::path xml = shipped / name;
    if (xml.extension() != ".xml" || !engine::Files::IsRegularFile(xml)) continue;
    const std::filesystem::path copy = options.DataDir / name;
    std::filesystem::path dat = copy;
    dat.replace_extension(".dat");
    found.push_back(engine::Files::IsRegularFile(copy) && engine::Files::IsRegularFile(dat) ? copy : xml);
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
