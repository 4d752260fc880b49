// Scene loads that fail leave the running scene as it was; bad scene content of any kind is a
// message naming the file on disk and the place, never a crash.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/recorder.h"
#include "support/world_fixture.h"

namespace {

using engine::GameObject;
using engine_test::Recorder;
using testing::HasSubstr;

// Each test starts from a running Menu scene with one Recorder and then asks for a Level of its
// own. The outcome is read from three places: the world, the failures list filled by the
// SceneLoadFailed event, and the error lines of the log.
class SceneLoadTest : public testing_support::WorldFixture {
 protected:
  SceneLoadTest() {
    Content().Write("build.json", R"({"scenes": ["Menu", "Level"]})");
    Content().Write("Scenes/Menu.json",
                    R"({"objects": [{"name": "Door", "components": [{"type": "Recorder", "Label": "menu"}]}]})");
  }
  // Restarts in Menu, with Scenes/Level.json as given (content is read once per world), and
  // asks for Level.
  void LoadLevel(const std::string& json) {
    Content().Write("Scenes/Level.json", json);
    // The reset makes a new world, so the registration and the subscription below have to be
    // repeated after it, and before Menu is loaded, since Menu needs the Recorder type.
    ResetWorld();
    World().Components().Register<Recorder>("Recorder");
    World().SceneLoadFailed.Subscribe(
        [this](const std::string& scene, const std::string& why) { failures.push_back(scene + ": " + why); });
    World().LoadScene("Menu");
    // Menu must be loaded and past its Start before the journal is cleared. The frame that handles
    // Level then adds just Update and LateUpdate for a scene that stays.
    Step(2);
    // Tests without a JournalScope leave Out null. Clearing drops what the world reset and Menu's
    // startup wrote.
    if (Recorder::Out != nullptr) Recorder::Out->clear();
    failures.clear();
    Log.Clear();
    World().LoadScene("Level");
    // LoadScene only queues the request; this frame carries it out.
    Step();
  }
  [[nodiscard]] std::string LevelFile() const { return (Content().Path() / "Scenes/Level.json").string(); }
  [[nodiscard]] std::string Errors() const {
    std::string all;
    for (const auto& line : Log.Lines()) {
      if (line.Level == engine::LogLevel::Error) all += line.Text + "\n";
    }
    return all;
  }

  std::vector<std::string> failures;
};

// Builds from the inside out, so the result holds depth + 1 objects: Nested(2) is n with a child n
// that has a child n.
std::string Nested(int depth) {
  std::string json = R"({"name": "n"})";
  for (int i = 0; i < depth; ++i) json = R"({"name": "n", "children": [)" + json + "]}";
  return R"({"objects": [)" + json + "]}";
}

// "n/n/.../n", `count` names.
std::string Chain(int count) {
  std::string chain = "n";
  for (int i = 1; i < count; ++i) chain += "/n";
  return chain;
}

TEST_F(SceneLoadTest, ASceneThatDoesNotBuildLeavesTheRunningOneAsItWas) {
  const std::string cases[] = {
      R"({"objects": [{"name": "LevelThing", "components": [{"type": "Nothing"}]}]})",
      R"({"objects": [{"name": "LevelThing", "position": [1e999, 0, 0]}]})",
      "{ junk",
      Nested(5000),
  };
  for (const std::string& json : cases) {
    // Nested(5000) is well over 100,000 characters long, so the trace shows just the start.
    SCOPED_TRACE(json.substr(0, 60));
    engine_test::JournalScope journal;
    LoadLevel(json);
    EXPECT_EQ(World().ActiveSceneName(), "Menu");
    EXPECT_EQ(World().Find("LevelThing"), nullptr);
    ASSERT_NE(World().Find("Door"), nullptr);
    EXPECT_THAT(journal.Lines, testing::ElementsAre("menu.Update", "menu.LateUpdate")) << "no hook of a goodbye";
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_THAT(failures[0], testing::StartsWith("Level: " + LevelFile() + ": "));
    EXPECT_THAT(Errors(), HasSubstr("Scene 'Level' could not be loaded: " + LevelFile() + ": "));
    EXPECT_THAT(Errors(), HasSubstr("; 'Menu' stays"));
  }
}

TEST_F(SceneLoadTest, BadContentIsAMessageNamingTheFileAndThePlace) {
  Content().Write("Templates/Rig.json", R"({"name": "Rig", "position": [0, 1e999, 0]})");
  const std::string rig = (Content().Path() / "Templates/Rig.json").string();
  Content().Write("Animators/Gate.json", R"({"Layers": "none"})");
  // Parser columns count to the character where reading stopped, so 34 is the last digit of 1e999.
  // For Nested(5000), the opening takes 13 characters and 2 levels, and each wrapper 27 characters
  // and 2 levels. After 127 wrappers that is 256 levels and 3442 characters, so the brace at
  // column 3443 is one too many. Nested(101) passes the parser and meets the lower limit on object
  // depth, whose message spells out the path.
  const struct {
    std::string json;
    std::string error;
  } cases[] = {
      {"{\"objects\": [\n  {\"name\": \"A\", \"position\": [1e999, 0, 0]}]}",
       LevelFile() + ": line 2, column 34: number overflow parsing '1e999'"},
      {R"({"objects": [{"template": "Templates/Rig"}]})", rig + ": line 1, column 37: number overflow parsing '1e999'"},
      {R"({"objects": [{"name": "Gate", "components": [{"type": "Animator", "Controller": "Animators/Gate"}]}]})",
       " (" + (Content().Path() / "Animators/Gate.json").string() + ")"},
      {Nested(5000), LevelFile() + ": line 1, column 3443: nested more than 256 levels deep"},
      {Nested(101), LevelFile() + ": " + Chain(101) + ": children nested more than 100 deep"},
      {"{\"objects\": [{\"name\": \"A\xff\"}]}", LevelFile() +
                                                     ": line 1, column 25: syntax error while parsing value - "
                                                     "invalid string: ill-formed UTF-8 byte; last read: '\"A\\xff'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    LoadLevel(c.json);
    EXPECT_THAT(Errors(), HasSubstr(c.error));
  }
}

TEST_F(SceneLoadTest, JunkBytesQuotedInAMessageAreEscaped) {
  // The JSON escapes decode to the control bytes 1 and 1b inside the name. The unknown key is
  // there to force an error that quotes that name.
  LoadLevel("{\"objects\": [{\"name\": \"A\\u0001\\u001b\xc3\xa9\", \"nope\": 1}]}");
  EXPECT_THAT(Errors(), HasSubstr(LevelFile() + ": A\\x01\\x1b\xc3\xa9: unknown key 'nope'"))
      << "control bytes are written as \\xNN; é stays";
}

TEST_F(SceneLoadTest, TheOldSceneGoesBeforeTheNewOneWakesAndPathsReachOnlyTheNewOne) {
  engine_test::JournalScope journal;
  LoadLevel(R"({"objects": [
      {"name": "Door", "components": [{"type": "Recorder", "Label": "door"}]},
      {"name": "Lever", "components": [{"type": "Recorder", "Label": "lever", "Other": "Door"}]}]})");
  // This has to come before the order check: for a missing line, at() returns the journal's size,
  // which would make an absent "door.Awake" look late enough.
  EXPECT_THAT(journal.Lines, testing::IsSupersetOf({"menu.OnDestroy", "door.Awake", "lever.Awake"}));
  const auto at = [&](const std::string& line) {
    return std::find(journal.Lines.begin(), journal.Lines.end(), line) - journal.Lines.begin();
  };
  EXPECT_LT(at("menu.OnDestroy"), at("door.Awake"));
  EXPECT_EQ(World().ActiveSceneName(), "Level");
  GameObject* door = World().Find("Door");
  ASSERT_NE(door, nullptr);
  // Both scenes have an object named Door, so this shows that the path was resolved among the new
  // objects and not against the scene being replaced.
  EXPECT_EQ(World().Find("Lever")->GetComponent<Recorder>()->Other, door);
  EXPECT_EQ(door->GetComponent<Recorder>()->Label, "door");
  EXPECT_TRUE(failures.empty());
}

}  // namespace
