#pragma once
// The area scene of a world ("08_AreaSelect_<world>"): a small landscape in the world's palette
// with its six level pads along a path, the selection arrow, the spawn points of the avatar's
// walk, the two avatars (the level templates, walking instead of playing), the percentage texts,
// the covers, the slid-in bar with the way back and the AR switch, the AR hint, the virtual
// buttons of the printed target, the first-visit dialogue (Tisti) and the level selection manager
// with the levels' maximum scores.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "level-compiler/template_library.h"
#include "platform/json.h"

namespace padvinder::level_compiler {

class AreaScene {
 public:
  static constexpr std::array<const char*, 3> Worlds{"Orion", "Kalambi", "Tisti"};
  static constexpr int LevelCount = 6;
  // The scene file of a world's area: "Scenes/08_AreaSelect_Orion.json".
  static constexpr const char* ScenePrefix = "08_AreaSelect_";

  // The manager's object.
  static constexpr const char* ManagerName = "LevelSelection";
  // The pads' objects: PadsPath + "Pad 1" ... "Pad 6".
  static constexpr const char* PadsPath = "ImageTarget/Pads/";
  // The bar's way back to the main menu.
  static constexpr const char* BackButtonPath = "AreaCanvas/ButtonBar/Back";

  // The scene of level `level` (1 to 6) of `world`: "01_Orion_01".
  [[nodiscard]] static std::string LevelScene(const std::string& world, int level);
  // The 18 levels in the order of the maxima: Orion's six, Kalambi's, Tisti's.
  [[nodiscard]] static std::vector<std::string> Levels();

  // The scene of `world` ("Orion", "Kalambi" or "Tisti"); `maxScores` holds the 18 levels'
  // maxima, `buildList` the build order. Throws std::runtime_error when a template is missing,
  // SourceError when a dialogue line has no voice clip.
  [[nodiscard]] static engine::Json Build(const std::string& world, const std::vector<int>& maxScores,
                                          const std::vector<std::string>& buildList, TemplateLibrary& templates,
                                          const std::filesystem::path& content);
};

}  // namespace padvinder::level_compiler
