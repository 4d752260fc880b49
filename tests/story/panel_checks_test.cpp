// Bad panel data in a scene is one clear log line naming the scene and the panel, and the game
// goes on.

#include "story/panel_checks.h"

#include <gtest/gtest.h>

#include "level_objects/actionable_behavior.h"
#include "platform/game_object.h"
#include "platform/json.h"
#include "platform/world.h"
#include "story/dialogue_controller.h"
#include "story/story_components.h"
#include "support/case_name.h"
#include "support/world_fixture.h"

namespace padvinder {
namespace {

using Type = ActionableIds::ActionableType;

// Adds nothing to the world fixture, but gives the single tests and the parameterized
// NextPanelTest one common base.
class PanelChecksTest : public testing_support::WorldFixture {};

TEST_F(PanelChecksTest, APortraitThatIsMissingIsLoggedAndNoneIsShown) {
  // Index 1 picks Buck's path, so the log line can quote it. Index 4 below lies past the end of
  // this list of two, and the line then names the speaker without a path.
  const std::vector<std::string> sprites = {"Textures/Portraits/Player", "Textures/Portraits/Buck"};
  EXPECT_FALSE(PanelChecks::Portrait(World().Resources(), sprites, 1, "Buck", "'A' in scene 'S'", "[Dialogue]"));
  EXPECT_TRUE(
      Log.Contains("[Dialogue] Panel 'A' in scene 'S': no portrait for Buck ('Textures/Portraits/Buck' is missing)"))
      << testing::PrintToString(Log.Texts());
  EXPECT_FALSE(PanelChecks::Portrait(World().Resources(), sprites, 4, "Lankey", "'A' in scene 'S'", "[Tuto]"));
  EXPECT_TRUE(Log.Contains("[Tuto] Panel 'A' in scene 'S': no portrait for Lankey"));

  // The file gets the .png ending that the sprite path leaves out, and no content: being there is
  // enough for the portrait to be found. The world is set up anew before the check is asked again.
  Content().Write("Textures/Portraits/Buck.png", "");
  ResetWorld();
  EXPECT_EQ(PanelChecks::Portrait(World().Resources(), sprites, 1, "Buck", "'A' in scene 'S'", "[Dialogue]"),
            "Textures/Portraits/Buck");
}

// One call of the check for the next panel. With HasNext false a null pointer is passed, and
// NextType then plays no part.
struct NextCase {
  const char* Name;
  bool HasNext;
  Type NextType;
  bool OpensAnother;
  const char* Line;  // nullptr: nothing is logged
};

class NextPanelTest : public PanelChecksTest, public testing::WithParamInterface<NextCase> {};

TEST_P(NextPanelTest, ANextPanelThatIsMissingOrNoPanelIsLogged) {
  const NextCase& c = GetParam();
  // Made in every case, even where null is passed. The lever case needs the name, because its log
  // line quotes 'Volgende'.
  engine::GameObject& next = World().CreateObject("Volgende");
  auto& actionable = next.AddComponent<ActionableBehavior>();
  actionable.Type = c.NextType;
  PanelChecks::Next(c.HasNext ? &actionable : nullptr, c.OpensAnother, "'A' in scene 'S'", "[Dialogue]");
  if (c.Line == nullptr) {
    // A silent case demands a wholly empty log, so a line from anywhere else fails it too.
    EXPECT_TRUE(Log.Texts().empty()) << testing::PrintToString(Log.Texts());
  } else {
    EXPECT_TRUE(Log.Contains(c.Line)) << testing::PrintToString(Log.Texts());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NextPanelTest,
    testing::Values(
        NextCase{"APanel", true, Type::Tuto, true, nullptr},
        NextCase{"NoneAtTheEnd", false, Type::Tuto, false, nullptr},
        NextCase{"NoneWhereOneOpens", false, Type::Tuto, true,
                 "[Dialogue] Panel 'A' in scene 'S' opens another on closing but names none"},
        NextCase{"ALever", true, Type::Lever, true,
                 "[Dialogue] Panel 'A' in scene 'S': its next panel 'Volgende' is no panel (its actionable is not of "
                 "type Tuto)"}),
    testing_support::CaseName());

// As a scene file writes them: the owner of the panels checks its chains when it wakes.
TEST_F(PanelChecksTest, AnEmptyChainAndAPanelNameUsedTwiceAreLoggedWhenTheSceneLoads) {
  // Must come before the load, since the scene refers to DialogueController by its type name.
  RegisterStoryComponents(World().Components());
  // One chain without dialogues and two children with the same name: a single load has to report
  // both faults.
  const auto scene = engine::Json::parse(R"({"objects": [{"name": "DialogueCanvas",
      "components": [{"type": "DialogueController", "Tuto": [{"Dialogues": []}]}],
      "children": [{"name": "Hallo"}, {"name": "Hallo"}]}]})");
  ASSERT_TRUE(World().LoadSceneObjects(scene, "test"));
  // The log lines quote the name of the active scene, so it is read from the world and not
  // assumed. Chains are numbered from one there: the sole chain, at index 0, is "Chain 1".
  const std::string sceneName = World().ActiveSceneName();
  EXPECT_TRUE(Log.Contains("[Dialogue] Chain 1 in scene '" + sceneName + "' is empty"))
      << testing::PrintToString(Log.Texts());
  EXPECT_TRUE(Log.Contains("[Dialogue] Panel 'Hallo' in scene '" + sceneName +
                           "' is named twice: the panels of a scene need distinct names"));
}

}  // namespace
}  // namespace padvinder
