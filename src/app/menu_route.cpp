#include "app/menu_route.h"

#include <algorithm>
#include <cctype>

#include "progression/player_data_serializable.h"

namespace padvinder {
namespace {

constexpr std::string_view AreaPrefix = "08_AreaSelect_";

// The level's number in its world: the last digit of its name ("01_Orion_03": 3).
std::optional<int> LevelNumber(std::string_view scene) {
  if (scene.empty() || std::isdigit(static_cast<unsigned char>(scene.back())) == 0) return std::nullopt;
  return scene.back() - '0';
}

// The level right after `scene` in the build order, in the same world: where "Volgende level"
// leads.
bool Follows(const std::vector<std::string>& buildList, std::string_view scene, std::string_view target) {
  const auto at = std::ranges::find(buildList, scene);
  return at != buildList.end() && at + 1 != buildList.end() && *(at + 1) == target &&
         WorldOfScene(scene) == WorldOfScene(target);
}

}  // namespace

bool MenuRoute::IsLevel(std::string_view scene) { return WorldOfScene(scene) && !IsArea(scene); }

bool MenuRoute::IsArea(std::string_view scene) { return scene.starts_with(AreaPrefix); }

std::optional<std::string> MenuRoute::NextTap(const std::vector<std::string>& buildList, std::string_view scene,
                                              std::string_view target) {
  const auto world = WorldOfScene(target);
  const auto number = LevelNumber(target);
  if (scene == target || !IsLevel(target) || !number) return std::nullopt;
  const std::string worldName(EnumName(*world));
  if (scene == MainMenu) return worldName;
  if (IsArea(scene)) {
    return scene.substr(AreaPrefix.size()) == worldName ? "Level " + std::to_string(*number) : "Terug";
  }
  return Follows(buildList, scene, target) ? "Volgende level" : "Menu";
}

}  // namespace padvinder
