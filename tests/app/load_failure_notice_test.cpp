// A level that cannot start leaves the player where they were, with a short message for a while.

#include "app/load_failure_notice.h"

#include <gtest/gtest.h>

#include "platform/ui/text.h"
#include "support/world_fixture.h"

namespace {

using padvinder::LoadFailureNotice;

// Checks the message shown when a scene cannot be loaded. The fixture writes a small project of
// three scenes, resets the world, creates the notice and loads Menu as the place to fall back to.
// A test then asks for a scene with LoadScene and steps once before it looks at the active scene
// and the notice.
class LoadFailureNoticeTest : public testing_support::WorldFixture {
 protected:
  LoadFailureNoticeTest() {
    Content().Write("build.json", R"({"scenes": ["Menu", "Level", "Other"]})");
    Content().Write("Scenes/Menu.json", R"({"objects": [{"name": "MenuThing"}]})");
    // The component type "Nope" is unknown, which makes this scene fail to load.
    Content().Write("Scenes/Level.json", R"({"objects": [{"name": "LevelThing", "components": [{"type": "Nope"}]}]})");
    Content().Write("Scenes/Other.json", R"({"objects": [{"name": "OtherThing"}]})");
    ResetWorld();
    notice = &LoadFailureNotice::Create(World());
    World().LoadScene("Menu");
    Step();
  }
  LoadFailureNotice* notice = nullptr;
};

TEST_F(LoadFailureNoticeTest, ALevelThatCannotStartIsToldToThePlayerForAFewSeconds) {
  EXPECT_FALSE(notice->Showing());
  World().LoadScene("Level");
  Step();
  EXPECT_EQ(World().ActiveSceneName(), "Menu");
  ASSERT_TRUE(notice->Showing());
  const auto* text = World().Find("LoadFailureNotice/Panel/Text")->GetComponent<engine::ui::Text>();
  EXPECT_EQ(text->ShownText(), "Dit level kan nu niet starten.");
  // Half a second before the end the notice still shows; one more second puts the clock half a
  // second past it.
  StepSeconds(LoadFailureNotice::ShowSeconds - 0.5);
  EXPECT_TRUE(notice->Showing());
  StepSeconds(1);
  EXPECT_FALSE(notice->Showing());
}

TEST_F(LoadFailureNoticeTest, StaysQuietThroughLoadsThatWorkAndOutlivesThem) {
  // The load that works comes first, so the failure after it has to fall back to Other and not to
  // Menu.
  World().LoadScene("Other");
  Step();
  EXPECT_EQ(World().ActiveSceneName(), "Other");
  EXPECT_FALSE(notice->Showing());
  World().LoadScene("Level");
  Step();
  EXPECT_EQ(World().ActiveSceneName(), "Other");
  EXPECT_TRUE(notice->Showing()) << "the notice was kept across the load";
}

}  // namespace
