// The way through the menus to a level, screen by screen, as a person taps it.

#include "app/menu_route.h"

#include <gtest/gtest.h>

#include "support/case_name.h"

namespace padvinder {
namespace {

// Checks which button leads one screen closer from a given scene to a target level. NextTap works
// on plain names, the build's scene list, the current scene and the target, so no world is needed.
// It returns the label to tap, or nothing when there is no tap to make.
struct RouteCase {
  const char* Name;
  const char* Scene;
  const char* Target;
  const char* Tap;  // nullptr: nothing to tap
};

class MenuRouteTest : public testing::TestWithParam<RouteCase> {};

TEST_P(MenuRouteTest, TapsTheButtonOneScreenCloser) {
  // Orion's levels jump from 02 to 06 in this list, which makes 06 the last of its world and 02
  // the one that follows 01.
  const std::vector<std::string> build{"MainMenu",      "01_Orion_01",         "01_Orion_02",          "01_Orion_06",
                                       "02_Kalambi_01", "08_AreaSelect_Orion", "08_AreaSelect_Kalambi"};
  const RouteCase& c = GetParam();
  const auto tap = MenuRoute::NextTap(build, c.Scene, c.Target);
  if (c.Tap == nullptr) {
    EXPECT_FALSE(tap) << *tap;
  } else {
    // The fallback text makes a missing tap fail with a readable message instead of reading an
    // empty optional.
    EXPECT_EQ(tap.value_or("(nothing)"), c.Tap);
  }
}

// From a level, "Volgende level" fits only when the target is the very next one; 01 to 06 goes by
// the menu. Arriving, an unknown name and an area as target all give nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuRouteTest,
    testing::Values(RouteCase{"MenuToTheFirstWorld", "MainMenu", "01_Orion_02", "Orion"},
                    RouteCase{"MenuToALaterWorld", "MainMenu", "02_Kalambi_01", "Kalambi"},
                    RouteCase{"AreaToItsLevel", "08_AreaSelect_Orion", "01_Orion_02", "Level 2"},
                    RouteCase{"AreaOfAnotherWorldBack", "08_AreaSelect_Orion", "02_Kalambi_01", "Terug"},
                    RouteCase{"VictoryToTheNextLevel", "01_Orion_01", "01_Orion_02", "Volgende level"},
                    RouteCase{"VictoryToALevelFurtherOn", "01_Orion_01", "01_Orion_06", "Menu"},
                    RouteCase{"VictoryOfAWorldsLastLevel", "01_Orion_06", "02_Kalambi_01", "Menu"},
                    RouteCase{"Arrived", "01_Orion_02", "01_Orion_02", nullptr},
                    RouteCase{"NoLevelAsTarget", "MainMenu", "Demo", nullptr},
                    RouteCase{"AnAreaAsTarget", "MainMenu", "08_AreaSelect_Orion", nullptr}),
    testing_support::CaseName());

}  // namespace
}  // namespace padvinder
