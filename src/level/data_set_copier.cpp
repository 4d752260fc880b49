/*
 * Copies data set files into the data directory and remembers in a preference that this was done.
 * Awake compares the stored fingerprint with the shipped files and deletes the key on a mismatch;
 * Start then takes a missing key as the order to copy. The copy is a sequence that writes the .dat
 * files, then the .xml files, then the preference, and last the speech model's files. With Split
 * unset, neither step does anything.
 */
#include "level/data_set_copier.h"

#include <chrono>
#include <optional>

#include "platform/fields.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/resources.h"
#include "platform/world.h"

namespace padvinder {

namespace {

// Where the shipped content lies (the app's streaming assets).
std::string StreamingAssets(engine::World& world) { return world.Resources().ContentRoot().string(); }

// When a shipped file was made: its own time on disk, or, for a member of packed content, that of
// the archive holding it (the nearest folder of its path that is on disk). Nothing for a file the
// file layer does not find.
std::optional<std::filesystem::file_time_type> Made(const std::filesystem::path& file) {
  if (!engine::Files::IsRegularFile(file)) return std::nullopt;
  // Climbs from the file towards the root until something on disk gives a time. A loose file
  // answers at the first step; a packed member fails there, and the archive above it answers
  // instead.
  for (std::filesystem::path on = file; !on.empty(); on = on.parent_path()) {
    std::error_code error;
    const auto time = std::filesystem::last_write_time(on, error);
    if (!error) return time;
    // The root is its own parent, so without this break a path with no readable time would loop
    // forever.
    if (on == on.parent_path()) break;
  }
  return std::nullopt;
}

}  // namespace

void DataSetCopier::Fields(engine::FieldVisitor& f) {
  f("Split", Split);
  f("dataSetName", dataSetName);
  f("soundSetName", soundSetName);
  f("soundSetNameSub", soundSetNameSub);
}

// The fingerprint: a changed or missing shipped data set deletes the preference.
void DataSetCopier::Awake() {
  // Split is tested here and again in Start, as each is called on its own.
  if (!Split) return;
  engine::World& world = GetWorld();
  DataSetFolderLocation = StreamingAssets(world) + "/" + DataSetFolder + "/";
  engine::Preferences& preferences = world.Preferences();
  if (!preferences.HasKey(PresentKey)) return;
  // The lowest possible time, so that the first file's time replaces it.
  auto latest = std::filesystem::file_time_type::min();
  for (const std::string& name : dataSetName) {
    const std::string source = DataSetFolderLocation + name + ".xml";
    const std::optional<std::filesystem::file_time_type> changed = Made(source);
    // One missing file settles the matter: the key goes, and the remaining names are not looked
    // at.
    if (!changed) {
      engine::Log::Info("Source file " + source + " doesn't exist. Refresh needed.");
      engine::Log::Info("Removing dataSetsPresent key");
      preferences.DeleteKey(PresentKey);
      return;
    }
    // Names are joined in list order, so a reordered list gives another fingerprint too. Names "a"
    // and "b" with a latest change at second 1000 give "ab_1000".
    dataSetsUID += name;
    latest = std::max(latest, *changed);
  }
  dataSetsUID +=
      "_" + std::to_string(std::chrono::duration_cast<std::chrono::seconds>(latest.time_since_epoch()).count());
  const std::string stored = preferences.GetString(PresentKey);
  engine::Log::Info("New dataset UID: " + dataSetsUID + ", old dataset UID: " + stored);
  if (stored != dataSetsUID) {
    engine::Log::Info("New dataset UID is different from old dataset UID. Refresh needed.");
    engine::Log::Info("Removing dataSetsPresent key");
    preferences.DeleteKey(PresentKey);
  }
}

void DataSetCopier::Start() {
  if (!Split) return;
  engine::Log::Info("Dataset copying scene launched");
  engine::Log::Info("Dataset copying scene: found Android Run-time");
  // Awake has already deleted a key that no longer matches, so a key still present here means
  // there is nothing to copy.
  if (GetWorld().Preferences().HasKey(PresentKey) || isRunning) return;
  engine::Log::Info("Dataset not present, starting dataset copying routine");
  StartSequence(CopyDataSets());
}

// The source is read whole, up to MaxContentBytes, before the target is touched; a failed read
// therefore leaves an earlier copy as it was.
bool DataSetCopier::CopyFile(const std::filesystem::path& source, const std::filesystem::path& target) const {
  std::string error;
  const std::optional<std::string> bytes = engine::Files::ReadBounded(source, engine::Files::MaxContentBytes, &error);
  if (!bytes) {
    engine::Log::Warning("Data set copy: " + source.string() + ": " + error);
    return false;
  }
  if (!engine::Files::WriteAtomic(target, *bytes, &error)) {
    engine::Log::Warning("Data set copy: " + target.string() + ": " + error);
    return false;
  }
  return true;
}

// A copy that fails midway leaves the preference unset: the next start copies again.
engine::Sequence DataSetCopier::CopyDataSets() {
  isRunning = true;
  const std::string persistent = GetWorld().DataDir().string();
  // The counter is a public member, so the data set in hand can be read from outside; after a full
  // pass it equals the number of names.
  for (datPosition = 0; datPosition < dataSetName.size(); ++datPosition) {
    const std::string& name = dataSetName[datPosition];
    SetDat = DataSetFolderLocation + name + ".dat";
    const std::string target = persistent + "/" + name + ".dat";
    engine::Log::Info("Copying data set from " + SetDat + " to " + target);
    if (!CopyFile(SetDat, target)) co_return;
  }
  // Gives the frame back between the two passes; within a pass the files are copied without a
  // pause.
  co_await engine::EndOfFrame();
  for (xmlPosition = 0; xmlPosition < dataSetName.size(); ++xmlPosition) {
    const std::string& name = dataSetName[xmlPosition];
    SetXml = DataSetFolderLocation + name + ".xml";
    if (!CopyFile(SetXml, persistent + "/" + name + ".xml")) co_return;
  }
  co_await engine::EndOfFrame();
  GetWorld().Preferences().SetString(PresentKey, dataSetsUID);
  engine::Log::Info("DataSet succesfully copied to SD Card");
  // Comes after the preference is written, so the outcome of the speech model's copy has no say in
  // whether the data sets count as present.
  co_await CopyModel();
}

// The folder in `shownFolder` serves the log line only; the files go to `target`.
void DataSetCopier::CopyModelFiles(const std::filesystem::path& source, const std::filesystem::path& target,
                                   const std::vector<std::string>& names, const std::string& shownFolder) const {
  // The folder must be there before the first file is written into it.
  engine::Files::EnsureDirectory(target);
  for (const std::string& name : names) {
    engine::Log::Info("Copying data set from " + (source / name).string() + " to " + GetWorld().DataDir().string() +
                      shownFolder + name);
    // The result is dropped on purpose of the loop: CopyFile has logged a failure, and the other
    // names still get their turn.
    CopyFile(source / name, target / name);
  }
}

engine::Sequence DataSetCopier::CopyModel() {
  co_await engine::EndOfFrame();
  isRunning = true;
  const std::filesystem::path assets = StreamingAssets(GetWorld());
  const std::filesystem::path persistent = GetWorld().DataDir();
  // The top folder comes before its subfolder; an empty list still creates its folder but copies
  // nothing.
  CopyModelFiles(assets / "sync", persistent / "sync", soundSetName, "/sync/");
  CopyModelFiles(assets / "sync" / "en-us-ptm", persistent / "sync" / "en-us-ptm", soundSetNameSub, "/sync/en-us-ptm/");
}

}  // namespace padvinder
