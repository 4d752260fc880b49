#pragma once
// The saved record of the player's lasting progress, written whole to the save file after every
// change. Members are listed in their order in the file; the initial values are those of a
// record made from nothing (a new save also unlocks the first level, see DataManager).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fields.h"
#include "progression/collectible_serializable.h"
#include "progression/serializable_color.h"

namespace padvinder {

class PlayerDataSerializable {
 public:
  enum class WorldsName : std::int32_t { Orion = 0, Kalambi = 1, Tisti = 2 };
  enum class PlayerRank : std::int32_t {
    Kadet = 0,
    AspirantLuitenant = 1,
    Luitenant = 2,
    LuitenantCommandant = 3,
    CombatriderKapitein = 4,
    GhostWingKapitein = 5,
    KapiteinVanDeOrde = 6,
    OrionCommander = 7,
    ViceAdmiraal = 8,
    OrionVlootAdmiraal = 9,
  };
  // The game stores only Male (the boy avatar) and Female (the girl).
  enum class PlayerSex : std::int32_t { Male = 0, Female = 1, AttackHelicopter = 2, FoxKin = 3 };

  static constexpr int WorldCount = 3;
  static constexpr int RankCount = 10;
  static constexpr int SexCount = 4;
  static constexpr std::string_view RecordName = "PlayerDataSerializable";
  // The members in the order the save file and its JSON form list them: the one list every
  // format of the record is written and read by.
  template <class Self, class Visit>
  static void Members(Self& d, Visit&& visit) {
    visit("Name", d.Name);
    visit("Rank", d.Rank);
    visit("Sex", d.Sex);
    visit("Score", d.Score);
    visit("HairColor", d.HairColor);
    visit("HairColorID", d.HairColorID);
    visit("SkinColor", d.SkinColor);
    visit("SkinColorID", d.SkinColorID);
    visit("HairGirlColor", d.HairGirlColor);
    visit("HairGirlColorID", d.HairGirlColorID);
    visit("SkinGirlColor", d.SkinGirlColor);
    visit("SkinGirlColorID", d.SkinGirlColorID);
    visit("FirstStart", d.FirstStart);
    visit("DoneAllLevels", d.DoneAllLevels);
    visit("InvertXControls", d.InvertXControls);
    visit("InvertYControls", d.InvertYControls);
    visit("ARMode", d.ARMode);
    visit("OrionUnlockedLevels", d.OrionUnlockedLevels);
    visit("KalambiUnlockedLevels", d.KalambiUnlockedLevels);
    visit("TistiUnlockedLevels", d.TistiUnlockedLevels);
    visit("CurrentLevel", d.CurrentLevel);
    visit("NewOrionLevelUnlock", d.NewOrionLevelUnlock);
    visit("NewKalambiLevelUnlock", d.NewKalambiLevelUnlock);
    visit("NewTistiLevelUnlock", d.NewTistiLevelUnlock);
    visit("CameraSensitivity", d.CameraSensitivity);
    visit("Volume", d.Volume);
    visit("Collectibles", d.Collectibles);
    visit("WorldDico", d.WorldDico);
    visit("ScoreDico", d.ScoreDico);
  }

  bool operator==(const PlayerDataSerializable&) const = default;

  std::optional<std::string> Name;  // the logged-in account, absent until a login
  PlayerRank Rank = PlayerRank::Kadet;
  PlayerSex Sex = PlayerSex::Male;
  std::int32_t Score = 0;
  std::optional<SerializableColor> HairColor;  // absent until chosen
  std::int32_t HairColorID = 0;
  std::optional<SerializableColor> SkinColor;
  std::int32_t SkinColorID = 0;
  std::optional<SerializableColor> HairGirlColor;
  std::int32_t HairGirlColorID = 0;
  std::optional<SerializableColor> SkinGirlColor;
  std::int32_t SkinGirlColorID = 0;
  bool FirstStart = true;
  bool DoneAllLevels = false;
  bool InvertXControls = false;
  bool InvertYControls = false;
  bool ARMode = false;
  std::int32_t OrionUnlockedLevels = 0;
  std::int32_t KalambiUnlockedLevels = 0;
  std::int32_t TistiUnlockedLevels = 0;
  std::int32_t CurrentLevel = 0;
  bool NewOrionLevelUnlock = false;
  bool NewKalambiLevelUnlock = false;
  bool NewTistiLevelUnlock = false;
  float CameraSensitivity = 150.0f;
  float Volume = 1.0f;
  std::vector<CollectibleSerializable> Collectibles;           // each ID at most once
  std::map<WorldsName, std::int32_t> WorldDico;                // copy of the unlocked-level counts
  std::map<std::string, std::int32_t, std::less<>> ScoreDico;  // best score by level scene name
};

}  // namespace padvinder

// Value names, by value, for scene files, log lines and the save tool.
template <>
struct engine::EnumNames<padvinder::PlayerDataSerializable::WorldsName> {
  static constexpr const char* Names[] = {"Orion", "Kalambi", "Tisti"};
};
template <>
struct engine::EnumNames<padvinder::PlayerDataSerializable::PlayerRank> {
  static constexpr const char* Names[] = {"Kadet",
                                          "AspirantLuitenant",
                                          "Luitenant",
                                          "LuitenantCommandant",
                                          "CombatriderKapitein",
                                          "GhostWingKapitein",
                                          "KapiteinVanDeOrde",
                                          "OrionCommander",
                                          "ViceAdmiraal",
                                          "OrionVlootAdmiraal"};
};
template <>
struct engine::EnumNames<padvinder::PlayerDataSerializable::PlayerSex> {
  static constexpr const char* Names[] = {"Male", "Female", "AttackHelicopter", "FoxKin"};
};

namespace padvinder {

// The project's one pair of value-name helpers, for the save code and its users.
using engine::EnumFromName;
using engine::EnumName;

}  // namespace padvinder

namespace padvinder {

// The world a scene belongs to: the first of "Orion", "Kalambi", "Tisti" that its name contains.
[[nodiscard]] inline std::optional<PlayerDataSerializable::WorldsName> WorldOfScene(std::string_view sceneName) {
  using Names = engine::EnumNames<PlayerDataSerializable::WorldsName>;
  for (std::size_t i = 0; i < std::size(Names::Names); ++i) {
    if (sceneName.find(Names::Names[i]) != std::string_view::npos) {
      return static_cast<PlayerDataSerializable::WorldsName>(i);
    }
  }
  return std::nullopt;
}

}  // namespace padvinder
