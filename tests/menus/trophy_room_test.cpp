// The trophy room of the main menu from the project's content: the ring of models with none and
// with three collectibles owned, the found count and gauges, the snap of a release and the steps.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "menu_fixture.h"
#include "menus/menu_trophy.h"
#include "menus/scroll_trophies.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/data_manager.h"

namespace padvinder::menus_test {
namespace {

class TrophyRoomTest : public MenuFixture {
 protected:
  // Opens the menu, gives the save `owned` collectibles and opens the room until its ring is built.
  ScrollTrophies& OpenRoom(const std::set<int>& owned) {
    // The menu comes first because it brings up the DataManager the next line writes to. The
    // collectibles go in before the room is activated, so they are already owned when the ring is
    // built.
    OpenMenu();
    for (const int id : owned) DataManager::INSTANCE->AddCollectible({"Totem", id, true});
    Object("TrophyRoom")->SetActive(true);
    // The ring is not there right after activation but a BuildDelay later; the extra 0.2 seconds
    // keeps the wait clear of that moment.
    StepSeconds(ScrollTrophies::BuildDelay + 0.2);
    return Find<ScrollTrophies>("TrophyRoom/Room");
  }
  std::string Shown(const std::string& path) { return Find<engine::ui::Text>(path).GetText(); }
  float Fill(const std::string& path) { return Find<engine::ui::Image>(path).FillAmount(); }
  // A model's first part (its base); the model itself is only their parent.
  static engine::MeshRenderer& Part(const MenuTrophy& trophy) {
    // Needs a model with at least one child, and a MeshRenderer on the first; neither is checked
    // here.
    return *trophy.GetGameObject().Children().front()->GetComponent<engine::MeshRenderer>();
  }
  // A part without a material gives an empty path, so a comparison fails with a readable text
  // instead of reading through null.
  static std::string LookOf(const MenuTrophy& trophy) {
    const engine::Material* look = Part(trophy).SharedMaterial();
    return look != nullptr ? look->AssetPath() : "";
  }
};

TEST_F(TrophyRoomTest, WithNothingOwnedEveryModelIsDarkAndTheCountIsZero) {
  ScrollTrophies& room = OpenRoom({});
  ASSERT_TRUE(room.CanScroll());
  // Stops the test if the ring is incomplete; the loop below looks at placed models and would not
  // notice a missing one.
  ASSERT_EQ(room.PlacedTrophies().size(), room.Trophies.size());
  for (const MenuTrophy* trophy : room.PlacedTrophies()) {
    EXPECT_TRUE(trophy->Locked) << trophy->GetGameObject().Name();
    EXPECT_EQ(LookOf(*trophy), "Textures/Trophies/Locked") << trophy->GetGameObject().Name();
  }
  // Zero stays a single digit, while three owned read "03" in the next test.
  EXPECT_EQ(Shown("TrophyRoom/CountPanel/Number"), "0");
  EXPECT_EQ(Shown("TrophyRoom/Dial/Number"), "0");
  EXPECT_EQ(Shown("TrophyRoom/CountPanel/Max"), "/" + std::to_string(room.Trophies.size()));
  EXPECT_EQ(Fill("TrophyRoom/CountPanel/Gauge/Fill"), 0);
  EXPECT_EQ(Fill("TrophyRoom/Dial/Fill"), 0);
  EXPECT_TRUE(room.PlacedTrophies().front()->Focused());
  EXPECT_EQ(Shown("TrophyRoom/NameLine"), "Totem Orion 2");
}

TEST_F(TrophyRoomTest, ThreeOwnedShowTheirWorldsLookAndFillTheGaugesToThreeOfN) {
  // Orion 2, Kalambi 3 and Tisti 6, by their collectible IDs.
  ScrollTrophies& room = OpenRoom({2, 9, 18});
  // A float, so that 3 / n below is a real division: with 14 models it gives about 0.214, where
  // two integers would give 0.
  const auto n = static_cast<float>(room.Trophies.size());
  int unlocked = 0;
  for (const MenuTrophy* trophy : room.PlacedTrophies()) {
    const bool owned = trophy->ID == 2 || trophy->ID == 9 || trophy->ID == 18;
    // Checked in both directions: the three owned models must be unlocked and the others must
    // still be locked.
    EXPECT_EQ(trophy->Locked, !owned) << trophy->GetGameObject().Name();
    if (!owned) continue;
    ++unlocked;
    const std::string& name = trophy->GetGameObject().Name();
    // The expected look follows from the world in the model's name; a name with neither Orion nor
    // Kalambi in it is taken for Tisti.
    const std::string world = name.find("Orion") != std::string::npos     ? "Orion"
                              : name.find("Kalambi") != std::string::npos ? "Kalambi"
                                                                          : "Tisti";
    EXPECT_EQ(LookOf(*trophy), "Textures/Trophies/" + world) << name;
    // LookOf reads the first part alone, so the others are walked here: a model must not be left
    // half in the locked look.
    for (const auto& part : trophy->GetGameObject().Children()) {
      EXPECT_EQ(part->GetComponent<engine::MeshRenderer>()->SharedMaterial()->AssetPath(), "Textures/Trophies/" + world)
          << part->Name();
    }
  }
  // The loop passes over an ID that has no model without a word; this count is what catches it.
  EXPECT_EQ(unlocked, 3);
  EXPECT_EQ(Shown("TrophyRoom/CountPanel/Number"), "03");
  EXPECT_EQ(Shown("TrophyRoom/Dial/Number"), "03");
  EXPECT_NEAR(Fill("TrophyRoom/CountPanel/Gauge/Fill"), 3 / n, 1e-5);
  EXPECT_NEAR(Fill("TrophyRoom/Dial/Fill"), 3 / n, 1e-5);
}

TEST_F(TrophyRoomTest, TheRoomHasOneModelPerTotemOfOurLevels) {
  ScrollTrophies& room = OpenRoom({});
  std::set<int> ids;
  // Both sides are sets, so order and repeats play no part: a totem that stands in two scenes
  // counts once.
  for (const MenuTrophy* trophy : room.PlacedTrophies()) ids.insert(trophy->ID);
  std::set<int> totems;
  for (const std::string& scene : World().BuildList()) {
    const std::optional<std::string> text = World().Resources().LoadText("Scenes/" + scene);
    // A name in the build list without a scene text is passed over, not failed.
    if (!text) continue;
    // Matches the scene text literally, without spaces between the JSON tokens; a scene written
    // with other spacing would yield no totems.
    const std::string key = "\"collectible\":{\"ID\":";
    for (std::size_t at = text->find(key); at != std::string::npos; at = text->find(key, at + 1)) {
      // stoi stops at the first character that is not part of the number, so the rest of the scene
      // after the ID does no harm: "18,..." gives 18.
      totems.insert(std::stoi(text->substr(at + key.size())));
    }
  }
  // Tells a search that matched nothing apart from a real difference between models and levels.
  ASSERT_FALSE(totems.empty());
  EXPECT_EQ(ids, totems);
  EXPECT_EQ(room.InfoTrophy.size(), room.Trophies.size()) << "a Dutch line per totem";
}

TEST(TrophySnapTest, AReleaseSnapsToTheNearestModelAndSelectsItsIndex) {
  constexpr int N = 14;
  constexpr float Snap = 360.0f / N;
  struct Case {
    float angle;
    float target;
    int index;
  };
  // One snap is 360 / 14, about 25.71 degrees, and the halfway point decides: 0.49 snap (12.6)
  // falls back to 0, 0.51 (13.1) goes on to 25.71. The index runs against the angle, so k snaps
  // select (14 - k) % 14: 3 snaps give 11, 13 give 1. From 359 the target is 360 and not 0, which
  // avoids a full turn back, and 14 snaps still select index 0.
  const Case cases[] = {
      {0, 0, 0},           {Snap * 0.49f, 0, 0},        {Snap * 0.51f, Snap, N - 1},
      {Snap, Snap, N - 1}, {3 * Snap, 3 * Snap, N - 3}, {13 * Snap + 1, 13 * Snap, 1},
      {359, 360, 0},
  };
  for (const Case& c : cases) {
    const float target = ScrollTrophies::SnapTarget(c.angle, Snap);
    EXPECT_NEAR(target, c.target, 1e-3) << c.angle;
    // The index is taken from the snapped target, not from the released angle, so the two calls
    // are tested as a chain.
    EXPECT_EQ(ScrollTrophies::SnappedIndex(target, Snap, N), c.index) << c.angle;
  }
}

TEST(TrophyCountTest, TheFoundCountHasALeadingZeroFromOneToNine) {
  const std::pair<int, const char*> cases[] = {{0, "0"}, {1, "01"}, {9, "09"}, {10, "10"}, {14, "14"}};
  for (const auto& [found, shown] : cases) EXPECT_EQ(ScrollTrophies::FoundText(found), shown);
}

TEST_F(TrophyRoomTest, StepsSelectTheNextModelWithWrapAroundAndTurnTheRingToIt) {
  ScrollTrophies& room = OpenRoom({2});
  const int n = static_cast<int>(room.PlacedTrophies().size());
  room.GoBack();
  // One step back from index 0 wraps to the last model. Selection, focus and name line are checked
  // before a frame has run; the ring's turn takes time and is checked after two seconds.
  EXPECT_EQ(room.SelectedTrophy(), n - 1);
  EXPECT_TRUE(room.PlacedTrophies().back()->Focused());
  EXPECT_FALSE(room.PlacedTrophies().front()->Focused());
  EXPECT_EQ(Shown("TrophyRoom/NameLine"), room.NotFound + room.InfoTrophy.back());
  StepSeconds(2);
  EXPECT_NEAR(room.RingAngle(), 360.0f / static_cast<float>(n), 0.05) << "model N-1 sits one snap on";
  room.GoForward();
  EXPECT_EQ(room.SelectedTrophy(), 0);
  EXPECT_EQ(Shown("TrophyRoom/NameLine"), room.Found + room.InfoTrophy.front()) << "Orion 2 is owned";
  StepSeconds(2);
  // The ring must read about 0 again after the step forward; a full 360 would fail here although
  // it looks the same.
  EXPECT_NEAR(room.RingAngle(), 0, 0.05);
}

TEST_F(TrophyRoomTest, AnOwnedModelInFocusGlows) {
  ScrollTrophies& room = OpenRoom({2});
  // Gives the focus time to blend in; FocusLerp has to be past 0.9 before the glow values mean
  // anything.
  StepSeconds(1);
  const MenuTrophy& first = *room.PlacedTrophies().front();
  // The glow is read from the material being drawn, whereas LookOf identifies a look by the shared
  // material's path.
  const engine::Material* look = Part(first).DrawMaterial();
  ASSERT_NE(look, nullptr);
  EXPECT_GT(first.FocusLerp(), 0.9f);
  EXPECT_GT(look->GetFloat(MenuTrophy::EmissiveMultiply), 0.1f * first.TargetEmissive);
  EXPECT_GE(look->GetFloat(MenuTrophy::HeightProperty), 0.9f * MenuTrophy::MinGlowHeight);
  // Collectible 2 belongs to the front model, so the model next to it is not owned.
  const MenuTrophy& dark = *room.PlacedTrophies()[1];
  EXPECT_EQ(Part(dark).DrawMaterial()->GetFloat(MenuTrophy::EmissiveMultiply), 0) << "a model not owned does not glow";
}

}  // namespace
}  // namespace padvinder::menus_test
