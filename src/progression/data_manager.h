#pragma once
// The owner of the player's saved progress for the whole run. It reads the save file once, when
// it is created (or makes a new save), keeps the record in memory as the truth, and writes the
// whole record to the file after every change, before the changing operation returns.
//
// A save that cannot be written (full disk, read-only directory) is logged as an error and the
// game goes on with the record in memory; the next change, or the application pausing or
// quitting, tries again. A save file that exists but cannot be read is renamed aside (and
// logged) before a new save replaces it, so that the player's progress can be recovered.
// Without a data directory (tests, tools) the record lives in memory only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "progression/player_data_serializable.h"

namespace padvinder {

class DataManager final : public engine::Component {
 public:
  using WorldsName = PlayerDataSerializable::WorldsName;

  // The live instance for the whole run; a second one removes itself.
  static inline engine::Ref<DataManager> INSTANCE;
  static constexpr std::string_view _fileName = "playerDataSaved08";
  // The stored preference that tells the first level was started; a new save deletes it.
  static constexpr std::string_view OrionStartedKey = "OrionStarted";

  // The record of a first start: the record's own initial values, the first level of Orion
  // unlocked and the camera sensitivity 150.
  [[nodiscard]] static PlayerDataSerializable NewSave();

  // The record in memory, read only.
  [[nodiscard]] const PlayerDataSerializable& PlayerData() const { return _playerData; }

  // "" when no name was ever set.
  [[nodiscard]] std::string GetPlayerName() const;
  void SetPlayerName(std::string_view playerName);
  [[nodiscard]] int GetPlayerRank() const;
  // A rank outside 0 to 9 is refused (logged) and nothing changes.
  void SetPlayerRank(int rank);
  [[nodiscard]] int GetPlayerSex() const;
  // A value outside the enumeration is refused (logged) and nothing changes.
  void SetPlayerSex(int sex);
  [[nodiscard]] int GetScore() const;
  void SetScore(int score);

  [[nodiscard]] int GetHairColorID() const;
  [[nodiscard]] int GetSkinColorID() const;
  [[nodiscard]] int GetGirlHairColorID() const;
  [[nodiscard]] int GetGirlSkinColorID() const;
  void SetHairColor(engine::Color color, int id);
  void SetSkinColor(engine::Color color, int id);
  void SetHairGirlColor(engine::Color color, int id);
  void SetSkinGirlColor(engine::Color color, int id);

  [[nodiscard]] bool GetFirstStart() const;
  void SetFirstStart(bool firstStart);
  [[nodiscard]] bool GetAllLevelDone() const;
  [[nodiscard]] bool GetInvertedXControls() const;
  void SetInvertedXControls(bool enable);
  [[nodiscard]] bool GetInvertedYControls() const;
  void SetInvertedYControls(bool enable);
  [[nodiscard]] bool GetARMode() const;
  void SetARMode(bool enable);
  [[nodiscard]] float GetCameraSensitivity() const;
  void SetCameraSensitivity(float cameraSensitivity);
  [[nodiscard]] float GetVolume() const;
  void SetVolume(float volume);

  // Adds a copy of the record, as it is now, unless one with its ID is stored (then nothing,
  // and no save).
  void AddCollectible(const CollectibleSerializable& collectible);
  [[nodiscard]] bool CheckCollectibleOwned(int id) const;
  // The stored collectibles that are owned, in stored order.
  [[nodiscard]] std::vector<CollectibleSerializable> GetOwnedCollectibles() const;

  void UnlockFirstLevel();
  void UnlockAllLevels();
  // Called when the level `currentSceneName` (such as "01_Orion_03") has been won.
  void UnlockNextLevel(std::string_view currentSceneName);
  // 0 / false for a world value outside the enumeration.
  [[nodiscard]] int GetUnlockLevel(WorldsName world) const;
  [[nodiscard]] bool GetUnlockWorld(WorldsName world) const;
  [[nodiscard]] bool GetNewLevelUnlock(WorldsName world) const;
  // Saves even for a world value outside the enumeration (which changes nothing).
  void SetNewLevelUnlock(bool unlocked, WorldsName world);

  // Keeps the best score of a level; the gain over the old best (0 when it is not beaten).
  int SetScoreLevel(std::string_view levelName, int score);
  [[nodiscard]] int GetLevelScore(std::string_view levelName) const;

 protected:
  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void Load();
  // Writes the whole record, unless there is no data directory.
  void Save();
  static void UnlockFirstLevel(PlayerDataSerializable& data);

  PlayerDataSerializable _playerData;
  bool _lastSaveFailed = false;
  // An unreadable save that could not be renamed aside: no save may replace it.
  std::optional<std::string> _unreadableFile;
};

}  // namespace padvinder
