// The play page's card and the world globe: ranks, locked planets on a fresh save, a tap on a
// planet and the way into a world's area scene.

#include <gtest/gtest.h>

#include "menu_fixture.h"
#include "menus/main_menu_manager.h"
#include "menus/world_select_behavior.h"
#include "menus/world_selection.h"
#include "platform/camera.h"
#include "platform/mesh_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progression/data_manager.h"

namespace padvinder::menus_test {
namespace {

// Ends in a slash because a planet's name is appended directly to it.
constexpr const char* Planets = "GlobeSpace/WorldSelect/Globe/";

class WorldSelectionTest : public MenuFixture {
 protected:
  // Past the splash and the introduction's first steps, on a second visit (no introduction).
  void OpenAfterIntro() {
    // The first visit runs for seven seconds and the same scene is then loaded again in the same
    // world, so what the first visit left behind still counts. Look objects up after this call:
    // the reload replaces those of the first visit.
    OpenMenu();
    StepSeconds(7);
    World().LoadScene(MenuScene);
    Step(1);
  }
  WorldSelection& Planet(const std::string& name) { return Find<WorldSelection>(Planets + name); }
  void TapPlanet(const std::string& name) {
    const engine::Camera* camera = engine::Camera::Main(World());
    // Projects the planet's position at this moment to a screen point, so the tap takes the same
    // road as a real finger. Let the globe come to rest first, or the planet may have moved on
    // when the tap lands; the tests wait three seconds after opening it.
    const engine::Vector3 at = camera->WorldToScreenPoint(Object(Planets + name)->GetTransform().Position());
    Script->Tap({at.x, at.y});
    Step(3);
  }
};

TEST_F(WorldSelectionTest, AFreshSaveOpensOnlyOrionAndShowsTheOthersLocked) {
  OpenMenu();
  EXPECT_TRUE(Planet("Orion").Unlocked);
  for (const char* locked : {"Kalambi", "Tisti"}) {
    SCOPED_TRACE(locked);
    EXPECT_FALSE(Planet(locked).Unlocked);
    // The std::string is needed: two plain character pointers cannot be added.
    const engine::Material* material = Find<engine::MeshRenderer>(Planets + std::string(locked)).SharedMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->AssetPath(), "Materials/Menu/PlanetLocked");
  }
}

TEST_F(WorldSelectionTest, TheTopRankReadsRang10WithItsSpacedName) {
  OpenMenu();
  // Ranks count from 0 in the save and from 1 on the card: 9 shows as "Rang 10" with Rank10.png.
  DataManager::INSTANCE->SetPlayerRank(9);
  // The first menu was built before the rank changed, so the card is checked in a freshly loaded
  // one.
  World().LoadScene(MenuScene);
  Step(1);
  EXPECT_EQ(Find<engine::ui::Text>("MenuCanvas/PlayPage/Card/RankNumber").GetText(), "Rang 10");
  EXPECT_EQ(Find<engine::ui::Text>("MenuCanvas/PlayPage/Card/RankName").GetText(), "Orion Vloot Admiraal");
  EXPECT_EQ(Find<engine::ui::Image>("MenuCanvas/PlayPage/Card/RankImage").Sprite, "Textures/Ranks/Rank10.png");
}

TEST_F(WorldSelectionTest, ALockedPlanetIgnoresTapsAndOrionOpensItsPanelAndItsArea) {
  OpenAfterIntro();
  auto& globe = Find<WorldSelectBehavior>("MenuCanvas/PlayPage");
  // Raises the click directly, so the way to the globe does not depend on where the buttons stand;
  // the waits let each page change finish.
  MainMenuManager::INSTANCE->PlayButton->OnClick.Raise();
  StepSeconds(1);
  MainMenuManager::INSTANCE->WorldButton->OnClick.Raise();
  StepSeconds(3);
  // The locked planet has to be tapped first: with Orion already selected, an empty selection
  // could no longer show that the tap was ignored.
  TapPlanet("Kalambi");
  EXPECT_EQ(globe.Selected(), nullptr);
  TapPlanet("Orion");
  ASSERT_EQ(globe.Selected(), &Planet("Orion"));
  StepSeconds(3);
  EXPECT_EQ(Find<engine::ui::Text>("MenuCanvas/PlayPage/InfoPanel/Title").GetText(), "Orion");
  globe.GoToWorld();
  // The scene changes while frames run, not inside GoToWorld. From here on `globe` belongs to the
  // scene that was left and must not be used.
  Step(2);
  EXPECT_EQ(World().ActiveSceneName(), "08_AreaSelect_Orion");
  EXPECT_TRUE(Log.Contains("[Menu] page /spelen/wereld_gebieden/orion"));
}

TEST_F(WorldSelectionTest, TheWorldPanelLeavesThePagesButtonsFree) {
  OpenAfterIntro();
  MainMenuManager::INSTANCE->PlayButton->OnClick.Raise();
  StepSeconds(1);
  MainMenuManager::INSTANCE->WorldButton->OnClick.Raise();
  StepSeconds(3);
  TapPlanet("Orion");
  StepSeconds(3);
  const engine::ui::Rect panel = engine::ui::RectTransform::ScreenRectOf(*Object("MenuCanvas/PlayPage/InfoPanel"));
  for (const char* button : {"ScoreboardButton", "WorldButton", "CharacterButton"}) {
    SCOPED_TRACE(button);
    engine::GameObject* shown = Object(std::string("MenuCanvas/PlayPage/") + button);
    ASSERT_NE(shown, nullptr);
    // A missing button is a failure, a hidden one is not: it takes no taps the panel could block.
    if (!shown->ActiveInHierarchy()) continue;
    const engine::ui::Rect rect = engine::ui::RectTransform::ScreenRectOf(*shown);
    // Two rectangles overlap when, on both axes, each begins before the other ends. The
    // comparisons are strict, so a panel ending at x 100 and a button beginning at 100 merely
    // touch and pass.
    EXPECT_FALSE(panel.Min.x < rect.Max.x && rect.Min.x < panel.Max.x && panel.Min.y < rect.Max.y &&
                 rect.Min.y < panel.Max.y)
        << "panel " << panel.Min.x << "," << panel.Min.y << " to " << panel.Max.x << "," << panel.Max.y << ", button "
        << rect.Min.x << "," << rect.Min.y << " to " << rect.Max.x << "," << rect.Max.y;
  }
}

}  // namespace
}  // namespace padvinder::menus_test
