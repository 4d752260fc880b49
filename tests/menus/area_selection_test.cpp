// A world's area scene: the pads' percentages against the levels' maxima, the locked and
// unlocked looks, the pad preselected for the newest level and the avatar's walk to it, no walk
// with every level open and none new, a tap that selects and a second that loads.

#include <gtest/gtest.h>

#include <tuple>

#include "area_fixture.h"
#include "menus/player_level_selection.h"
#include "platform/collider.h"
#include "platform/mesh_renderer.h"
#include "platform/ui/text.h"

namespace padvinder::menus_test {
namespace {

class AreaSelectionTest : public AreaFixture {
 protected:
  // A renderer without a material gives "(none)", so a failed comparison shows that instead of
  // dereferencing null.
  std::string PadMaterial(int level) {
    const engine::Material* material = Find<engine::MeshRenderer>(Pads + std::to_string(level)).SharedMaterial();
    return material != nullptr ? material->AssetPath() : "(none)";
  }
  engine::Vector3 Place(const std::string& path) { return Object(path)->GetTransform().Position(); }
};

// The percentage of a best score against the maximum, rounded, at most 100; "0" shows nothing.
TEST_F(AreaSelectionTest, ThePercentageOfTheBestScoreIsRoundedAndAtMost100) {
  // No area scene is loaded; the test fills in the maxima and the selected world itself.
  auto& manager = World().CreateObject("Manager").AddComponent<LevelSelectionManager>();
  manager.maxScores.assign(18, 100);
  // The maxima stand in one list, six levels for each world in turn, so index 7 is the second
  // level of the second world, Kalambi. Against this maximum of 3, a score of 1 is 33.3 and shows
  // 33, and 2 is 66.7 and shows 67; level 1 keeps 100, where 150 is capped.
  manager.maxScores[7] = 3;
  manager.WorldSelected = PlayerDataSerializable::WorldsName::Kalambi;
  for (const auto& [level, best, text] :
       {std::tuple{1, 50, "50"}, {1, 0, "0"}, {1, 100, "100"}, {1, 150, "100"}, {2, 1, "33"}, {2, 2, "67"}}) {
    EXPECT_EQ(manager.PercentageText(level, best), text) << "level " << level << ", best " << best;
  }
}

TEST_F(AreaSelectionTest, ThreeOpenLevelsShowTheirScoresAndTheAvatarWalksToTheNewest) {
  OpenArea("Orion");
  // A copy, since the scene is opened again below and the manager then is another one.
  const std::vector<int> maxima = Manager().maxScores;
  ASSERT_EQ(maxima.size(), 18u);
  // Winning two levels opens the second and the third. The score of 0 for level 2 is there to test
  // the empty text.
  Win("01_Orion_0", {maxima[0] / 2, 0});
  // Only the score is set, without unlocking the next level, so level 3 has its full score and is
  // still the newest one open.
  Save().SetScoreLevel("01_Orion_03", maxima[2]);
  // The scene is opened again so that its pads and preselection start from the changed save.
  OpenArea("Orion");
  EXPECT_EQ(LevelSelection::SelectedLevel.Get(), &Pad(3));
  EXPECT_TRUE(Pad(3).Selected);
  EXPECT_FALSE(Save().GetNewLevelUnlock(PlayerDataSerializable::WorldsName::Orion)) << "the walk clears the flag";
  StepSeconds(1.2);
  const engine::GameObject* avatar = Manager().SpawnedPlayer();
  ASSERT_NE(avatar, nullptr);
  ASSERT_NE(avatar->GetComponent<PlayerLevelSelection>(), nullptr);
  EXPECT_TRUE(avatar->GetComponent<PlayerLevelSelection>()->Running());
  const engine::Vector3 start = Place("ImageTarget/Walk/Spawn 2");
  const engine::Vector3 pad3 = Place("ImageTarget/Pads/Pad 3");
  // The walk to a pad starts at the spawn point with the number of the pad before it.
  EXPECT_LT(engine::Vector3::Distance(avatar->GetTransform().Position(), start), 0.5f) << "it starts at pad 2";
  StepSeconds(1);
  // One second later the avatar must be more than 0.8 nearer to pad 3 than its starting point is,
  // so standing still or drifting slightly fails.
  EXPECT_LT(engine::Vector3::Distance(avatar->GetTransform().Position(), pad3),
            engine::Vector3::Distance(start, pad3) - 0.8f)
      << "and walks towards pad 3";
  StepSeconds(3);
  EXPECT_EQ(PadText(1), "50%");
  EXPECT_EQ(Pad(1).LevelText->Color, engine::Color::white);
  EXPECT_EQ(PadText(2), "") << "a level without a score shows nothing";
  // The parent object of the text is switched off as well, not just the text emptied.
  EXPECT_FALSE(Pad(2).LevelText->GetGameObject().Parent()->ActiveSelf());
  EXPECT_EQ(PadText(3), "100%");
  EXPECT_GT(Pad(3).LevelText->Color.g, 0.8f);
  EXPECT_LT(Pad(3).LevelText->Color.r, 0.5f) << "100% is green";
  for (int level = 1; level <= 6; ++level) {
    SCOPED_TRACE(level);
    EXPECT_EQ(Pad(level).Unlock, level <= 3);
    EXPECT_EQ(PadMaterial(level), level <= 3 ? "Materials/Menu/Orion" : "Materials/Menu/PlanetLocked");
  }
  EXPECT_LT(engine::Vector3::Distance(Place("Arrow"), pad3), 0.01f) << "the arrow glided to pad 3";
}

TEST_F(AreaSelectionTest, AllSixOpenWithoutANewLevelPreselectNothingAndNobodyWalks) {
  OpenArea("Orion");
  Win("01_Orion_0", {1, 1, 1, 1, 1});
  // The wins leave the flag of a new level set; clearing it gives the state after the walk has
  // been seen. This is the one difference in the save from the next test, where a walk is
  // expected.
  Save().SetNewLevelUnlock(false, PlayerDataSerializable::WorldsName::Orion);
  OpenArea("Orion");
  StepSeconds(3);
  EXPECT_EQ(LevelSelection::SelectedLevel.Get(), nullptr);
  EXPECT_EQ(Manager().SpawnedPlayer(), nullptr);
  for (int level = 1; level <= 6; ++level) EXPECT_TRUE(Pad(level).Unlock) << level;
}

TEST_F(AreaSelectionTest, TheSixthLevelJustOpenedIsPreselectedAndTheAvatarWalksFromPad5) {
  OpenArea("Orion");
  Win("01_Orion_0", {1, 1, 1, 1, 1});
  // The walk depends on this flag, so a save that did not set it stops the test here and not at a
  // missing avatar.
  ASSERT_TRUE(Save().GetNewLevelUnlock(PlayerDataSerializable::WorldsName::Orion));
  OpenArea("Orion");
  EXPECT_EQ(LevelSelection::SelectedLevel.Get(), &Pad(6));
  // Long enough for the avatar to appear, yet early enough that it is still within 0.5 of its
  // starting point.
  StepSeconds(1.1);
  ASSERT_NE(Manager().SpawnedPlayer(), nullptr);
  EXPECT_LT(engine::Vector3::Distance(Manager().SpawnedPlayer()->GetTransform().Position(),
                                      Place("ImageTarget/Walk/Spawn 5")),
            0.5f);
}

TEST_F(AreaSelectionTest, ATapSelectsAPadAndASecondTapOnItLoadsItsLevelOnce) {
  OpenArea("Orion");
  StepSeconds(4);
  ASSERT_EQ(LevelSelection::SelectedLevel.Get(), &Pad(1)) << "the only open level is preselected";
  // A locked pad can be selected; only loading is refused.
  TapPad(2);
  EXPECT_EQ(LevelSelection::SelectedLevel.Get(), &Pad(2));
  EXPECT_FALSE(Pad(1).Selected);
  TapPad(2);
  // Longer than the 1.2 seconds in which the open pad's level loads below, so a load begun by the
  // second tap would show.
  StepSeconds(1.5);
  EXPECT_EQ(World().ActiveSceneName(), "08_AreaSelect_Orion") << "a locked pad never loads";
  // The selection had moved to pad 2, so this tap on pad 1 counts as a first one again: it
  // selects, and the started key must still be absent.
  TapPad(1);
  EXPECT_EQ(LevelSelection::SelectedLevel.Get(), &Pad(1));
  EXPECT_FALSE(World().Preferences().HasKey(DataManager::OrionStartedKey));
  // The second tap writes the key and the page log at once, while the scene change follows later;
  // hence the checks before and after the wait.
  TapPad(1);
  EXPECT_EQ(World().Preferences().GetInt(DataManager::OrionStartedKey), 1);
  EXPECT_TRUE(Log.Contains("[Menu] page /spelen/wereld/orion/01"));
  EXPECT_TRUE(Pad(1).Loading());
  StepSeconds(1.2);
  EXPECT_EQ(World().ActiveSceneName(), "01_Orion_01");
}

TEST_F(AreaSelectionTest, TheBackButtonLeadsToTheMainMenu) {
  OpenArea("Kalambi");
  StepSeconds(4);
  // The click is raised on the button directly, so the test does not depend on where the button
  // stands on the screen.
  Manager().BackButton->OnClick.Raise();
  StepSeconds(1.2);
  EXPECT_EQ(World().ActiveSceneName(), "MainMenu");
}

}  // namespace
}  // namespace padvinder::menus_test
