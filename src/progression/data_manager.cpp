/*
 * Keeps the player's progress and settings in one record, _playerData, and mirrors it to a save
 * file. Awake settles which instance stays, and that one fills the record through Load, from the
 * file or as a new save. Getters read memory only; setters change the record and call Save at
 * once, so there is no separate commit step. A failed write sets _lastSaveFailed, which makes
 * pause and quit try again. A save file that could not be read is held in _unreadableFile until it
 * has been moved aside, and Save writes nothing before that.
 */
#include "progression/data_manager.h"

#include <algorithm>
#include <cctype>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/world.h"
#include "progression/file_load_and_save.h"

namespace padvinder {
namespace {

using Data = PlayerDataSerializable;

// The world's unlocked-level count, or nullptr for a value outside the enumeration.
template <class D>
auto UnlockedCount(D& data, Data::WorldsName world) -> decltype(&data.OrionUnlockedLevels) {
  // The return type follows D: a const record gives a pointer to const, so the same lookup serves
  // the const getters and the code that changes counts.
  switch (world) {
    case Data::WorldsName::Orion:
      return &data.OrionUnlockedLevels;
    case Data::WorldsName::Kalambi:
      return &data.KalambiUnlockedLevels;
    case Data::WorldsName::Tisti:
      return &data.TistiUnlockedLevels;
  }
  return nullptr;
}

// The world's new-level flag, or nullptr for a value outside the enumeration.
template <class D>
auto NewLevelFlag(D& data, Data::WorldsName world) -> decltype(&data.NewOrionLevelUnlock) {
  switch (world) {
    case Data::WorldsName::Orion:
      return &data.NewOrionLevelUnlock;
    case Data::WorldsName::Kalambi:
      return &data.NewKalambiLevelUnlock;
    case Data::WorldsName::Tisti:
      return &data.NewTistiLevelUnlock;
  }
  return nullptr;
}

}  // namespace

// --- start and file ---

void DataManager::Awake() {
  // A second instance removes only its own component, not its object, and returns before Load, so
  // it neither reads nor writes the save file. Destroy takes effect at the end of the frame.
  if (INSTANCE && INSTANCE.Get() != this) {
    engine::Log::Info("Already Exists");
    GetWorld().Destroy(this);
    return;
  }
  INSTANCE = this;
  GetWorld().DontDestroyOnLoad(GetGameObject());
  Load();
}

// Only builds the record. It uses the UnlockFirstLevel overload that does not save, so storing and
// writing the result stay with the caller.
PlayerDataSerializable DataManager::NewSave() {
  Data data;  // its own initial values: score 0, Kadet, no collectibles, sensitivity 150
  UnlockFirstLevel(data);
  return data;
}

void DataManager::Load() {
  const std::filesystem::path& dir = GetWorld().DataDir();
  if (!dir.empty()) {
    std::string error;
    if (!engine::Files::EnsureDirectory(dir, &error)) engine::Log::Error("[Save] " + error);
    FileLoadAndSave::Loaded loaded = FileLoadAndSave::LoadFile(dir, _fileName);
    // Only a successful read leaves Load here. A missing file, an unreadable one and an empty data
    // directory all go on to the new save below.
    if (loaded.State == FileLoadAndSave::Loaded::Status::Loaded) {
      _playerData = std::move(*loaded.Data);
      return;
    }
    // An unreadable file is moved aside before the new save is written, because both use the same
    // path and the write would replace the player's old data.
    if (loaded.State == FileLoadAndSave::Loaded::Status::Unreadable) {
      const std::filesystem::path file = FileLoadAndSave::PathOf(dir, _fileName);
      std::string renameError;
      if (const auto aside = FileLoadAndSave::SetAside(file, &renameError)) {
        engine::Log::Error("[Save] The save file " + file.string() + " cannot be read (" + loaded.Error +
                           "); it is kept as " + aside->string() + " and a new save is made");
      } else {
        // Remembered so that Save, called at the end of this function, tries the move again and
        // refuses to write while it still fails.
        _unreadableFile = file.string();
        engine::Log::Error("[Save] The save file " + file.string() + " cannot be read (" + loaded.Error +
                           ") and cannot be set aside (" + renameError + "); it is not written over");
      }
    }
  } else {
    engine::Log::Warning("File " + std::string(_fileName) + " does not exist");
  }
  engine::Log::Info("Save doesn't exists, creating one now");
  _playerData = NewSave();
  // This key lives in the preferences, not in the save record, so replacing the record would leave
  // it behind.
  GetWorld().Preferences().DeleteKey(OrionStartedKey);
  Save();
}

void DataManager::Save() {
  const std::filesystem::path& dir = GetWorld().DataDir();
  // Without a data directory the progress lives in memory only. This does not count as a failed
  // save.
  if (dir.empty()) return;
  // The move has to succeed before SaveFile runs. On failure the path stays set and the save
  // counts as failed, so the next Save starts again from this step.
  if (_unreadableFile) {
    std::string error;
    const auto aside = FileLoadAndSave::SetAside(*_unreadableFile, &error);
    if (!aside) {
      engine::Log::Error("[Save] Not saved: the unreadable save file still cannot be set aside (" + error + ")");
      _lastSaveFailed = true;
      return;
    }
    engine::Log::Error("[Save] The unreadable save file is kept as " + aside->string());
    _unreadableFile.reset();
  }
  std::string error;
  if (FileLoadAndSave::SaveFile(_playerData, dir, _fileName, &error)) {
    _lastSaveFailed = false;
    return;
  }
  _lastSaveFailed = true;
  engine::Log::Error("[Save] The progress could not be saved (" + error +
                     "); it is kept in memory and saved again at the next change");
}

void DataManager::OnApplicationPause(bool paused) {
  // Accepted changes are saved as they happen, so only a failed write leaves anything to do here.
  // Resuming (paused is false) does nothing.
  if (paused && _lastSaveFailed) Save();
}

void DataManager::OnApplicationQuit() {
  if (_lastSaveFailed) Save();
}

// --- player ---

std::string DataManager::GetPlayerName() const { return _playerData.Name.value_or(""); }

void DataManager::SetPlayerName(std::string_view playerName) {
  // An empty name is stored as a present, empty string. GetPlayerName returns "" for that and for
  // an absent name alike.
  _playerData.Name = std::string(playerName);
  Save();
}

int DataManager::GetPlayerRank() const { return static_cast<int>(_playerData.Rank); }

void DataManager::SetPlayerRank(int rank) {
  // The cast below would accept any number, so the range is checked first: 0 to RankCount - 1. A
  // refused rank changes nothing and triggers no save.
  if (rank < 0 || rank >= Data::RankCount) {
    engine::Log::Warning("[Save] Rank " + std::to_string(rank) + " does not exist; the rank stays " +
                         std::to_string(GetPlayerRank()));
    return;
  }
  _playerData.Rank = static_cast<Data::PlayerRank>(rank);
  Save();
}

int DataManager::GetPlayerSex() const { return static_cast<int>(_playerData.Sex); }

void DataManager::SetPlayerSex(int sex) {
  if (sex < 0 || sex >= Data::SexCount) {
    engine::Log::Warning("[Save] Sex " + std::to_string(sex) + " does not exist; it stays " +
                         std::to_string(GetPlayerSex()));
    return;
  }
  _playerData.Sex = static_cast<Data::PlayerSex>(sex);
  engine::Log::Info("Changed player sex");
  Save();
}

int DataManager::GetScore() const { return _playerData.Score; }

void DataManager::SetScore(int score) {
  _playerData.Score = score;
  Save();
}

// --- avatar colours ---

int DataManager::GetHairColorID() const { return _playerData.HairColorID; }
int DataManager::GetSkinColorID() const { return _playerData.SkinColorID; }
int DataManager::GetGirlHairColorID() const { return _playerData.HairGirlColorID; }
int DataManager::GetGirlSkinColorID() const { return _playerData.SkinGirlColorID; }

// The colour and its ID are stored side by side without being compared, so the caller passes a
// matching pair. The girl avatar has its own pair of fields, set by SetHairGirlColor.
void DataManager::SetHairColor(engine::Color color, int id) {
  _playerData.HairColor = SerializableColor(color);
  _playerData.HairColorID = id;
  engine::Log::Info("Changed hair color");
  Save();
}

void DataManager::SetSkinColor(engine::Color color, int id) {
  _playerData.SkinColor = SerializableColor(color);
  _playerData.SkinColorID = id;
  engine::Log::Info("Changed skin color");
  Save();
}

void DataManager::SetHairGirlColor(engine::Color color, int id) {
  _playerData.HairGirlColor = SerializableColor(color);
  _playerData.HairGirlColorID = id;
  engine::Log::Info("Changed girl hair color");
  Save();
}

void DataManager::SetSkinGirlColor(engine::Color color, int id) {
  _playerData.SkinGirlColor = SerializableColor(color);
  _playerData.SkinGirlColorID = id;
  engine::Log::Info("Changed girl skin color");
  Save();
}

// --- settings ---

bool DataManager::GetFirstStart() const { return _playerData.FirstStart; }

void DataManager::SetFirstStart(bool firstStart) {
  _playerData.FirstStart = firstStart;
  Save();
}

bool DataManager::GetAllLevelDone() const { return _playerData.DoneAllLevels; }

bool DataManager::GetInvertedXControls() const { return _playerData.InvertXControls; }

void DataManager::SetInvertedXControls(bool enable) {
  _playerData.InvertXControls = enable;
  engine::Log::Info(std::string("Changed inverted controls : ") + engine::BoolText(enable));
  Save();
}

bool DataManager::GetInvertedYControls() const { return _playerData.InvertYControls; }

void DataManager::SetInvertedYControls(bool enable) {
  _playerData.InvertYControls = enable;
  engine::Log::Info(std::string("Changed inverted controls : ") + engine::BoolText(enable));
  Save();
}

bool DataManager::GetARMode() const { return _playerData.ARMode; }

void DataManager::SetARMode(bool enable) {
  _playerData.ARMode = enable;
  Save();
}

float DataManager::GetCameraSensitivity() const { return _playerData.CameraSensitivity; }

void DataManager::SetCameraSensitivity(float cameraSensitivity) {
  _playerData.CameraSensitivity = cameraSensitivity;
  Save();
}

float DataManager::GetVolume() const { return _playerData.Volume; }

void DataManager::SetVolume(float volume) {
  _playerData.Volume = volume;
  Save();
}

// --- collectibles ---

void DataManager::AddCollectible(const CollectibleSerializable& collectible) {
  std::vector<CollectibleSerializable>& list = _playerData.Collectibles;
  // The ID alone decides. A record already stored under it stays as it is, even if the new one
  // differs in Name or Owned, and nothing is saved.
  const bool stored =
      std::any_of(list.begin(), list.end(), [&](const CollectibleSerializable& c) { return c.ID == collectible.ID; });
  if (stored) return;
  list.push_back(collectible);
  engine::Log::Info("adding collectible, now : " + std::to_string(list.size()));
  Save();
}

bool DataManager::CheckCollectibleOwned(int id) const {
  for (const CollectibleSerializable& c : _playerData.Collectibles) {
    // The search goes on past a record that has the ID but is not owned, so a later owned record
    // with the same ID still counts.
    if (c.ID == id && c.Owned) {
      engine::Log::Info("Collectible is owned !");
      return true;
    }
  }
  engine::Log::Info("Collectible is NOT owned !");
  return false;
}

std::vector<CollectibleSerializable> DataManager::GetOwnedCollectibles() const {
  std::vector<CollectibleSerializable> owned;
  for (const CollectibleSerializable& c : _playerData.Collectibles) {
    if (c.Owned) owned.push_back(c);
  }
  return owned;
}

// --- unlocking ---

void DataManager::UnlockFirstLevel(PlayerDataSerializable& data) {
  data.OrionUnlockedLevels = 1;
  // try_emplace adds only missing entries, so a world already in the map keeps its value. A new
  // record ends up with Orion 1, Kalambi 0 and Tisti 0.
  data.WorldDico.try_emplace(Data::WorldsName::Orion, 1);
  data.WorldDico.try_emplace(Data::WorldsName::Kalambi, 0);
  data.WorldDico.try_emplace(Data::WorldsName::Tisti, 0);
}

void DataManager::UnlockFirstLevel() {
  UnlockFirstLevel(_playerData);
  Save();
}

void DataManager::UnlockAllLevels() {
  for (const auto world : {Data::WorldsName::Orion, Data::WorldsName::Kalambi, Data::WorldsName::Tisti}) {
    *UnlockedCount(_playerData, world) = 6;
    // Each world's number is held twice, in its own count field and in WorldDico, so both are
    // written together.
    _playerData.WorldDico[world] = 6;
  }
  Save();
}

void DataManager::UnlockNextLevel(std::string_view currentSceneName) {
  // A scene that belongs to no known world is treated as Orion. The optional is emptied further
  // down when no world follows.
  std::optional<WorldsName> world = WorldOfScene(currentSceneName).value_or(WorldsName::Orion);
  // The empty test must come first, since back() needs a character. The cast to unsigned char is
  // needed because isdigit is undefined for negative char values.
  if (currentSceneName.empty() || std::isdigit(static_cast<unsigned char>(currentSceneName.back())) == 0) {
    engine::Log::Error("[Save] \"" + std::string(currentSceneName) + "\" does not end in a level number");
    Save();
    return;
  }
  // Only the last character is read, so a name ending in 3 gives level 3.
  int level = currentSceneName.back() - '0';
  // A world's last level opens the next world.
  if (currentSceneName.find('6') != std::string_view::npos) {
    // A world not yet opened has a count of 0. With level 0 the comparison below matches it and
    // raises the count to 1, which opens the world's first level.
    level = 0;
    switch (*world) {
      case WorldsName::Orion:
        world = WorldsName::Kalambi;
        break;
      case WorldsName::Kalambi:
        world = WorldsName::Tisti;
        break;
      case WorldsName::Tisti:
        // Nothing follows Tisti, so the empty optional skips the unlocking below.
        world.reset();
        break;
    }
  }
  engine::Log::Info("Current scene number : " + std::to_string(level));
  if (!world) {
    Save();
    return;
  }
  // A reference into the record, so ++count below changes the saved field itself.
  std::int32_t& count = *UnlockedCount(_playerData, *world);
  engine::Log::Info("Unlocked scenes : " + std::to_string(count));
  // Only finishing the newest open level unlocks another. With count 3, level 3 raises it to 4;
  // replaying level 2 afterwards matches nothing and leaves the count alone.
  if (count == level) {
    engine::Log::Info("Unlock next level");
    ++count;
    _playerData.WorldDico[*world] = count;
    *NewLevelFlag(_playerData, *world) = true;
  }
  Save();
}

int DataManager::GetUnlockLevel(WorldsName world) const {
  const std::int32_t* count = UnlockedCount(_playerData, world);
  // A value outside the enumeration reads as 0 levels, which GetUnlockWorld in turn reports as a
  // locked world.
  return count != nullptr ? *count : 0;
}

bool DataManager::GetUnlockWorld(WorldsName world) const { return GetUnlockLevel(world) > 0; }

bool DataManager::GetNewLevelUnlock(WorldsName world) const {
  const bool* flag = NewLevelFlag(_playerData, world);
  return flag != nullptr && *flag;
}

void DataManager::SetNewLevelUnlock(bool unlocked, WorldsName world) {
  if (bool* flag = NewLevelFlag(_playerData, world)) *flag = unlocked;
  Save();
}

// --- level scores ---

int DataManager::SetScoreLevel(std::string_view levelName, int score) {
  // Returns how much the level's best score grew, and leaves the total held by SetScore untouched.
  // With a best of 300, a score of 450 is stored and returns 150, while 200 returns 0 and saves
  // nothing.
  const auto it = _playerData.ScoreDico.find(levelName);
  if (it != _playerData.ScoreDico.end()) {
    const int best = it->second;
    engine::Log::Info("Current score : " + std::to_string(best));
    if (best >= score) return 0;
    // Wraps around as the game's 32-bit arithmetic does, for scores no level gives.
    const auto gain = static_cast<int>(static_cast<std::uint32_t>(score) - static_cast<std::uint32_t>(best));
    engine::Log::Info("Added score : " + std::to_string(gain));
    it->second = score;
    Save();
    return gain;
  }
  // The first result of a level is stored whatever its value, and the whole score counts as gain.
  _playerData.ScoreDico.emplace(std::string(levelName), score);
  Save();
  engine::Log::Info("Added score : " + std::to_string(score));
  return score;
}

int DataManager::GetLevelScore(std::string_view levelName) const {
  const auto it = _playerData.ScoreDico.find(levelName);
  // A level without a stored result reads as 0, the same as one finished with 0 points. The lookup
  // adds no entry.
  return it != _playerData.ScoreDico.end() ? it->second : 0;
}

}  // namespace padvinder
