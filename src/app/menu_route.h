#pragma once
// The way through the menus to a level, as a person finds it: on the main menu the world's
// planet (main_menu_walk.h), on a world's area screen the level's pad (area_walk.h; "Level N"
// names it) or the way back, and on a level's
// victory screen "Volgende level" when the next level is the one wanted, "Menu" otherwise.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace padvinder {

class MenuRoute {
 public:
  MenuRoute() = delete;

  static constexpr std::string_view MainMenu = "MainMenu";

  // A level of a world (not a world's area screen).
  [[nodiscard]] static bool IsLevel(std::string_view scene);
  // A world's area screen, where the levels' pads stand.
  [[nodiscard]] static bool IsArea(std::string_view scene);
  // The label of the button to tap on the screen of `scene` to come one screen closer to the
  // level `target` (on the main menu: the name of the world to walk to); nothing when `scene`
  // is `target` or `target` is no level of a world.
  [[nodiscard]] static std::optional<std::string> NextTap(const std::vector<std::string>& buildList,
                                                          std::string_view scene, std::string_view target);
};

}  // namespace padvinder
