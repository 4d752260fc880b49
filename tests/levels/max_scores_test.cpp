// The maximum scores count the pickups and the trophy of the objects a scene builds: template
// instances written out by the scene builder's rules, at any depth.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "level-compiler/max_scores.h"
#include "platform/json.h"
#include "progression/level_score.h"
#include "support/case_name.h"
#include "support/world_fixture.h"

namespace padvinder::level_compiler {
namespace {

using engine::Json;

// A pickup and a trophy, a box holding a pickup, a crate holding a box on its shelf.
class MaxScoresTest : public testing::Test {
 protected:
  // The cases refer to these files as "Templates/Box", without the extension. gtest makes a new
  // fixture for each test, so each one writes its own set.
  MaxScoresTest() {
    _content.Write("Templates/Gem.json", R"({"name": "Gem", "tag": "Pickup"})");
    _content.Write("Templates/Cup.json", R"({"name": "Cup", "tag": "Collectible"})");
    _content.Write("Templates/Box.json",
                   R"({"name": "Box", "children": [{"template": "Templates/Gem", "name": "Gem"}]})");
    _content.Write(
        "Templates/Crate.json",
        R"({"name": "Crate", "children": [{"name": "Shelf", "children": [{"template": "Templates/Box"}]}]})");
  }

  // `objects` is the text of a whole JSON array, brackets included, which becomes the scene's
  // "objects" member. The name "Demo" must match the one in the expected score and in the error
  // test's "Scenes/Demo.json".
  [[nodiscard]] int MaxOf(const std::string& objects) const {
    return MaxScores::Of("Demo", Json::parse("{\"objects\": " + objects + "}"), _content.Path());
  }

 private:
  testing_support::TempDir _content;
};

struct CountCase {
  const char* Name;
  const char* Objects;
  int Pickups;
  bool Trophy;
};

// MaxScoresTest is already a testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class MaxScoresCountTest : public MaxScoresTest, public testing::WithParamInterface<CountCase> {};

TEST_P(MaxScoresCountTest, CountsWhatTheSceneBuilds) {
  const CountCase& c = GetParam();
  // The expected score comes from the score rules, not from a literal, so the cases state only
  // counts and stay valid when the points change.
  EXPECT_EQ(MaxOf(c.Objects), LevelScore::ScorePoints().MaxLevelScore("Demo", c.Trophy, c.Pickups)) << c.Objects;
}

// Children in an override add to what the template holds: in InstancesAddedInsideANestedInstance
// the crate's own box gives one pickup, the added box a second and the cup the trophy, hence 2 and
// true. A tag on an instance or in an override replaces the template's tag, so "Untagged" brings
// the count to 0.
INSTANTIATE_TEST_SUITE_P(
    Scenes, MaxScoresCountTest,
    testing::Values(
        CountCase{"APickupInTheScene", R"([{"name": "Gem", "tag": "Pickup"}])", 1, false},
        CountCase{"AnInstanceOfAPickup", R"([{"template": "Templates/Gem"}])", 1, false},
        CountCase{"AnInstanceTaggedAsItsTemplateCountsOnce", R"([{"template": "Templates/Gem", "tag": "Pickup"}])", 1,
                  false},
        CountCase{"AnInstanceTaggedOtherwiseIsNoPickup", R"([{"template": "Templates/Gem", "tag": "Untagged"}])", 0,
                  false},
        CountCase{"APickupInsideATemplate", R"([{"template": "Templates/Box"}])", 1, false},
        CountCase{"APickupTwoTemplatesDeep", R"([{"template": "Templates/Crate"}])", 1, false},
        CountCase{"AnOverrideRetagsTheNestedInstance",
                  R"([{"template": "Templates/Box", "overrides": {"Gem": {"tag": "Untagged"}}}])", 0, false},
        CountCase{"InstancesAddedInsideANestedInstance",
                  R"([{"template": "Templates/Crate", "overrides": {"Shelf": {"children": [
                       {"template": "Templates/Box"}, {"template": "Templates/Cup"}]}}}])",
                  2, true},
        CountCase{"AnInstanceAmongAnInstancesChildren",
                  R"([{"template": "Templates/Box", "children": [{"template": "Templates/Box", "name": "Inner"}]}])", 2,
                  false}),
    testing_support::CaseName());

// The first scene overrides "Lid", which Box does not have; the second names a template that the
// fixture never wrote.
TEST_F(MaxScoresTest, AnInstanceThatDoesNotExpandNamesTheSceneFile) {
  for (const char* objects : {R"([{"template": "Templates/Box", "overrides": {"Lid": {"tag": "Pickup"}}}])",
                              R"([{"name": "Shelf", "children": [{"template": "Templates/Gone"}]}])"}) {
    try {
      (void)MaxOf(objects);
      // ADD_FAILURE lets the loop go on to the next scene, where FAIL would leave the test.
      ADD_FAILURE() << "no error for " << objects;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("Scenes/Demo.json: "), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace padvinder::level_compiler
