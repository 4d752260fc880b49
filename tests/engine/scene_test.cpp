/*
 * Tests how scene files become objects, how templates are merged into them, and how preferences
 * and files behave on disk. SceneTest writes JSON into a content folder, queues the scene and
 * steps one frame to load it; the tests then compare the world's objects and the logged errors
 * with what the JSON asked for. Component types belong to a world, so they must be registered
 * again after each reset and before a load that uses them. The preferences and file tests need no
 * world and work directly in a temporary folder.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/recorder.h"
#include "platform/files.h"
#include "support/world_fixture.h"

using engine::GameObject;
using engine_test::Recorder;
using testing::HasSubstr;

namespace {

enum class Shade { Light, Dark };

}  // namespace

// The specialization sits between two anonymous namespaces because it must be declared in a
// namespace that encloses engine, and before Settings::Fields makes use of it.
template <>
struct engine::EnumNames<Shade> {
  // Names follow the enumerators by position: Shade::Dark has the value 1 and Names[1] is "dark".
  // Reordering one list without the other would load the wrong value.
  static constexpr const char* Names[] = {"light", "dark"};
};

namespace {

// Has one field for each kind of value these tests load, from plain numbers to an enum, a list of
// component references, a transform reference and a curve.
class Settings : public engine::Component {
 public:
  float Speed = 1;
  int Count = 0;
  bool Flag = false;
  std::string Text;
  engine::Vector3 Where;
  engine::Color Tint;
  Shade Mood = Shade::Light;
  // The file gives object paths, and each is resolved to the Recorder on that object. An object
  // without one is an error, not a null entry.
  std::vector<Recorder*> Friends;
  engine::Transform* Anchor = nullptr;
  engine::AnimationCurve Curve;

  // The strings are the keys accepted in scene files. A key that is not visited here is reported
  // as an unknown field, so a new member can't be set from JSON until it is added.
  void Fields(engine::FieldVisitor& f) override {
    f("Speed", Speed);
    f("Count", Count);
    f("Flag", Flag);
    f("Text", Text);
    f("Where", Where);
    f("Tint", Tint);
    f("Mood", Mood);
    f("Friends", Friends);
    f("Anchor", Anchor);
    f("Curve", Curve);
  }
};

class SceneTest : public testing_support::WorldFixture {
 protected:
  // The order in build.json gives the build indexes: Menu is 0 and Level is 1. It is written
  // before the reset so that the new world finds it.
  SceneTest() {
    Content().Write("build.json", R"({"scenes": ["Menu", "Level"]})");
    ResetWorld();
    Register();
  }
  // Kept apart from the constructor because tests that call ResetWorld in a loop need to repeat it
  // for each new world.
  void Register() {
    World().Components().Register<Recorder>("Recorder");
    World().Components().Register<Settings>("Settings");
  }
  // Loads a scene file written under Scenes/ as the scene "Level".
  void LoadLevel(const std::string& json) {
    Content().Write("Scenes/Level.json", json);
    World().LoadScene("Level");
    // The load waits for the end of a frame, so without this step the callers would still see the
    // old scene.
    Step();
  }
  // Joins the error lines so that one substring match can search them all, and so that an empty
  // string means no error was logged.
  std::string Errors() const {
    std::string all;
    for (const auto& line : Log.Lines()) {
      if (line.Level == engine::LogLevel::Error) all += line.Text + "\n";
    }
    return all;
  }
};

TEST_F(SceneTest, FieldsAndReferencesAreSetByName) {
  LoadLevel(R"({"objects": [
    {"name": "Root", "position": [1, 2, 3], "rotation": [0, 90, 0], "layer": 13, "tag": "Player",
     "components": [{"type": "Settings", "Speed": 2.5, "Count": 4, "Flag": true, "Text": "hallo",
                     "Where": [0.5, 0, -1], "Tint": "#FF8000", "Mood": "dark",
                     "Friends": ["Root/A", "Other"], "Anchor": "Other", "Curve": {"linear": [0, 0, 2, 1]}}],
     "children": [{"name": "A", "active": false, "components": [{"type": "Recorder", "Label": "a"}]}]},
    {"name": "Other", "components": [{"type": "Recorder", "Label": "other"}]}
  ]})");
  // Comparing with an empty string, instead of checking a flag, prints the load errors when the
  // test fails.
  ASSERT_EQ(Errors(), "");
  EXPECT_EQ(World().ActiveSceneName(), "Level");
  EXPECT_EQ(World().ActiveSceneIndex(), 1);
  GameObject* root = World().Find("Root");
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(root->GetTransform().Position() == engine::Vector3(1, 2, 3));
  EXPECT_EQ(root->Layer(), 13);
  EXPECT_EQ(World().FindWithTag("Player"), root);
  const Settings* s = root->GetComponent<Settings>();
  ASSERT_NE(s, nullptr);
  EXPECT_FLOAT_EQ(s->Speed, 2.5f);
  EXPECT_EQ(s->Count, 4);
  EXPECT_TRUE(s->Flag);
  EXPECT_EQ(s->Text, "hallo");
  EXPECT_TRUE(s->Where == engine::Vector3(0.5f, 0, -1));
  EXPECT_TRUE(s->Tint == engine::Color(1, 128.0f / 255.0f, 0));
  EXPECT_EQ(s->Mood, Shade::Dark);
  ASSERT_EQ(s->Friends.size(), 2u);
  EXPECT_EQ(s->Friends[0]->Label, "a") << "references reach inactive objects";
  EXPECT_EQ(s->Friends[1]->Label, "other");
  // A reference to a Transform is also written as an object path; here it yields the transform of
  // Other.
  EXPECT_EQ(s->Anchor, &World().Find("Other")->GetTransform());
  // The linear curve runs from (0, 0) to (2, 1), so at 1 it is halfway up, at 0.5.
  EXPECT_FLOAT_EQ(s->Curve.Evaluate(1), 0.5f);
  EXPECT_EQ(World().Find("A"), nullptr) << "Find sees active objects only";
}

TEST_F(SceneTest, ComponentDisabledInTheFileIsBuiltDisabled) {
  engine_test::JournalScope journal;
  LoadLevel(
      R"({"objects": [{"name": "Root", "components": [{"type": "Recorder", "enabled": false, "Label": "off"}]}]})");
  ASSERT_EQ(Errors(), "");
  // Find still sees Root, because just the component is disabled and the object stays active.
  const Recorder* r = World().Find("Root")->GetComponent<Recorder>();
  ASSERT_NE(r, nullptr);
  EXPECT_FALSE(r->Enabled());
  EXPECT_THAT(journal.Lines, testing::ElementsAre("off.Awake")) << "awoken, but neither enabled nor started";
}

TEST_F(SceneTest, BadScenesAreClearErrorsNamingFileAndPath) {
  // Each message starts with the file and, where an object is known, the path to it, such as X/Y
  // for a child. 'Gone' and 'X' fail differently: the first path leads nowhere, the second finds
  // an object without a Recorder. In the truncated scene the text ends after 28 characters with
  // the outer brace still open, hence column 28.
  const struct {
    const char* json;
    const char* error;
  } cases[] = {
      {R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})",
       "Scenes/Level.json: X: unknown component type 'Nope'"},
      {R"({"objects": [{"name": "X", "children": [{"name": "Y", "components": [{"type": "Settings", "Sped": 1}]}]}]})",
       "Scenes/Level.json: X/Y: Settings: unknown field 'Sped'"},
      {R"({"objects": [{"name": "X", "components": [{"type": "Settings", "Speed": "fast"}]}]})",
       "Scenes/Level.json: X: Settings: field 'Speed': expected a number"},
      {R"({"objects": [{"name": "X", "components": [{"type": "Settings", "Friends": ["Gone"]}]}]})",
       "Scenes/Level.json: X: Settings: no object at 'Gone'"},
      {R"({"objects": [{"name": "X", "components": [{"type": "Settings", "Friends": ["X"]}]}]})",
       "Scenes/Level.json: X: Settings: 'X': the object has no such component"},
      {R"({"objects": [{"name": "X", "components": [{"type": "Settings", "Mood": "grey"}]}]})",
       "Scenes/Level.json: X: Settings: field 'Mood': unknown value 'grey'"},
      {R"({"objects": [{"name": "X", "layer": 40}]})", "Scenes/Level.json: X: layer must be 0 to 31"},
      {R"({"objects": [{"nam": "X"}]})", "Scenes/Level.json: an object needs a \"name\" string"},
      {R"({"objects": [{"name": "X", "colour": 1}]})", "Scenes/Level.json: X: unknown key 'colour'"},
      {R"({"objects": [{"name": "X"}] )", "Scenes/Level.json: line 1, column 28: syntax error while parsing object"},
      {R"({"things": []})", "Scenes/Level.json: a scene needs an \"objects\" list"},
  };
  for (const auto& c : cases) {
    // Each case gets a new world, since content is read once per world and a second Level.json
    // might not be seen. The log is cleared so that an earlier case's error can't satisfy this
    // one.
    ResetWorld();
    Register();
    Log.Clear();
    LoadLevel(c.json);
    EXPECT_THAT(Errors(), HasSubstr(c.error)) << c.json;
    EXPECT_TRUE(World().Roots().empty()) << "a scene that fails builds nothing: " << c.json;
  }
}

// A template shared by several scenes: a rig whose root points into itself.
constexpr const char* kRigTemplate = R"({"name": "Rig", "layer": 3,
  "components": [{"type": "Settings", "Speed": 1, "Count": 7, "Anchor": "./Start"},
                 {"type": "Recorder", "Label": "rig"}],
  "children": [{"name": "Start", "position": [1, 0, 0]},
               {"name": "Level", "children": [{"name": "Floor"}]}]})";

// Two instances of one template stand side by side, one changed and one plain, so that anything
// leaking from the first shows up in the second. Override keys are paths below the instance's root
// and leave out its name: "Level/Floor" means Controller/Level/Floor.
TEST_F(SceneTest, TemplateInstancesTakeOverridesAndKeepTheirOwnReferences) {
  Content().Write("Templates/Rig.json", kRigTemplate);
  LoadLevel(R"({"objects": [
    {"name": "Other"},
    {"template": "Templates/Rig", "name": "Controller", "position": [0, 0, 5],
     "components": [{"type": "Settings", "Speed": 3}],
     "overrides": {"Start": {"position": [2, 1, 0]},
                   "Level": {"children": [{"name": "Door", "components": [{"type": "Recorder", "Label": "door"}]}]},
                   "Level/Floor": {"components": [{"type": "Recorder", "Label": "floor"}]}}},
    {"template": "Templates/Rig"}
  ]})");
  ASSERT_EQ(Errors(), "");
  GameObject* controller = World().Find("Controller");
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->Layer(), 3) << "what the instance does not change stays the template's";
  EXPECT_TRUE(controller->GetTransform().Position() == engine::Vector3(0, 0, 5));
  const Settings* settings = controller->GetComponent<Settings>();
  // Components are matched by type. The instance's Settings sets just Speed, so Speed turns from 1
  // to 3 while Count keeps the template's 7, and no second Settings is added.
  EXPECT_FLOAT_EQ(settings->Speed, 3) << "a component of a type the template has merges its fields";
  EXPECT_EQ(settings->Count, 7);
  EXPECT_EQ(controller->GetComponents<Settings>().size(), 1u);
  EXPECT_EQ(settings->Anchor, &World().Find("Controller/Start")->GetTransform())
      << "./ starts from the instance, not from the scene's first root";
  // The override replaces the template's position (1, 0, 0). It is local to the parent, so the
  // controller's own offset of 5 along z does not show here.
  EXPECT_TRUE(settings->Anchor->LocalPosition() == engine::Vector3(2, 1, 0));
  // The override for "Level" adds Door to the children the template already has; Floor is still
  // found on the next line.
  EXPECT_EQ(World().Find("Controller/Level/Door")->GetComponent<Recorder>()->Label, "door");
  EXPECT_EQ(World().Find("Controller/Level/Floor")->GetComponent<Recorder>()->Label, "floor");
  GameObject* plain = World().Find("Rig");
  ASSERT_NE(plain, nullptr) << "an instance without a name keeps the template's";
  EXPECT_EQ(plain->GetComponent<Settings>()->Anchor, &World().Find("Rig/Start")->GetTransform());
  EXPECT_EQ(World().Find("Rig/Level/Door"), nullptr) << "overrides change one instance only";
}

// A template whose references reach inside it from a list, as a door's parts are listed.
constexpr const char* kGateTemplate = R"({"name": "Gate",
  "components": [{"type": "Settings", "Friends": ["./Leaf", "./Post/Top"], "Anchor": "."}],
  "children": [{"name": "Leaf", "components": [{"type": "Recorder", "Label": "leaf", "Other": "./Post"}]},
               {"name": "Post", "children": [{"name": "Top", "components": [{"type": "Recorder", "Label": "top"}]}]}]})";

// Puts instances below another object and inside one another. What a "./" path means depends on
// where it is written: inside a template it starts at the instance's root, while in the keys of
// the instance itself it starts at the root of the scene object around it.
TEST_F(SceneTest, TemplateInstancesStandAtAnyDepthAndReachInsideThemselves) {
  Content().Write("Templates/Rig.json", kRigTemplate);
  Content().Write("Templates/Gate.json", kGateTemplate);
  LoadLevel(R"({"objects": [
    {"name": "Level", "children": [
      {"name": "Marker", "components": [{"type": "Recorder", "Label": "marker"}]},
      {"template": "Templates/Gate", "name": "Gate 1", "position": [1, 0, 0],
       "components": [{"type": "Recorder", "Label": "gate", "Other": "./Marker"}],
       "overrides": {"Post/Top": {"components": [{"type": "Recorder", "Label": "top 1"}]}}},
      {"template": "Templates/Rig", "overrides": {"Level": {"children": [{"template": "Templates/Gate"}]}}}
    ]}
  ]})");
  ASSERT_EQ(Errors(), "");
  GameObject* gate = World().Find("Level/Gate 1");
  ASSERT_NE(gate, nullptr);
  EXPECT_TRUE(gate->GetTransform().LocalPosition() == engine::Vector3(1, 0, 0));
  const Settings* settings = gate->GetComponent<Settings>();
  EXPECT_EQ(settings->Anchor, &gate->GetTransform()) << "\".\" is the instance's own root";
  ASSERT_EQ(settings->Friends.size(), 2u);
  EXPECT_EQ(settings->Friends[0], World().Find("Level/Gate 1/Leaf")->GetComponent<Recorder>())
      << "references in a list start at the instance, wherever it stands";
  // The reference was written in the template, the label in the instance. Both meet in one
  // Recorder, so the override changed the existing component and did not add another.
  EXPECT_EQ(settings->Friends[1]->Label, "top 1") << "an override at depth merges into the template's component";
  EXPECT_EQ(World().Find("Level/Gate 1/Leaf")->GetComponent<Recorder>()->Other, World().Find("Level/Gate 1/Post"));
  // Read from the gate, "./Marker" would find nothing, since Marker is the gate's sibling.
  // Starting from the scene root it is Level/Marker.
  EXPECT_EQ(gate->GetComponent<Recorder>()->Other, World().Find("Level/Marker"))
      << "the instance's own keys are read at its place, from the scene root";

  // The outer Level belongs to the scene and the inner one to the Rig template. The Gate was added
  // to the inner one by an override, and its references must still start at the Gate itself.
  GameObject* inner = World().Find("Level/Rig/Level/Gate");
  ASSERT_NE(inner, nullptr) << "an instance among another instance's added children";
  EXPECT_EQ(inner->GetComponent<Settings>()->Friends[1],
            World().Find("Level/Rig/Level/Gate/Post/Top")->GetComponent<Recorder>());
  // Rig's own reference is unaffected by the instance nested inside it.
  EXPECT_EQ(World().Find("Level/Rig")->GetComponent<Settings>()->Anchor,
            &World().Find("Level/Rig/Start")->GetTransform());
}

TEST_F(SceneTest, BadTemplateInstancesAreClearErrors) {
  // The place in a message depends on what the instance is called. Without a name the template
  // path stands in, as in Templates/Rig/Start; with one, both appear, as in X/R
  // (Templates/Rig)/Level/Floor. A misspelt "overides" is reported as an unknown key, so it can't
  // silently leave the template unchanged.
  const struct {
    const char* json;
    const char* error;
  } cases[] = {
      {R"({"objects": [{"template": "Templates/Gone"}]})", "Scenes/Level.json: no template 'Templates/Gone'"},
      {R"({"objects": [{"template": "Templates/Rig", "overrides": {"Nope": {"active": false}}}]})",
       "Scenes/Level.json: Templates/Rig: no object at 'Nope' to override"},
      {R"({"objects": [{"template": "Templates/Rig", "overrides": {"Start": {"colour": 1}}}]})",
       "Scenes/Level.json: Templates/Rig/Start: unknown key 'colour'"},
      {R"({"objects": [{"template": "Templates/Rig", "overides": {}}]})",
       "Scenes/Level.json: Templates/Rig: unknown key 'overides'"},
      {R"({"objects": [{"name": "X", "children": [{"name": "Y"}, {"template": "Templates/Gone", "name": "Z"}]}]})",
       "Scenes/Level.json: X/Z: no template 'Templates/Gone'"},
      {R"({"objects": [{"name": "X", "children": [{"template": "Templates/Rig", "overrides": {"Nope": {}}}]}]})",
       "Scenes/Level.json: X/Templates/Rig: no object at 'Nope' to override"},
      {R"({"objects": [{"name": "X", "children": [{"template": "Templates/Rig", "name": "R",
                                                   "overrides": {"Level/Floor": {"colour": 1}}}]}]})",
       "Scenes/Level.json: X/R (Templates/Rig)/Level/Floor: unknown key 'colour'"},
      {R"({"objects": [{"template": "Templates/Rig", "overrides": {"Level": {"children": [
           {"template": "Templates/Rig", "name": "Inner", "overrides": {"Start": {"components": {}}}}]}}}]})",
       "Scenes/Level.json: Rig/Level/Inner (Templates/Rig)/Start: \"components\" must be a list"},
      {R"({"objects": [{"name": "X", "children": [{"template": 7}]}]})",
       "Scenes/Level.json: X: \"template\" must be a resource path"},
  };
  for (const auto& c : cases) {
    ResetWorld();
    Register();
    // The template has to be in place before LoadLevel, because the instances are expanded while
    // the scene is loaded.
    Content().Write("Templates/Rig.json", kRigTemplate);
    Log.Clear();
    LoadLevel(c.json);
    EXPECT_THAT(Errors(), HasSubstr(c.error)) << c.json;
    EXPECT_TRUE(World().Roots().empty()) << c.json;
  }
}

// Each Loop contains another, so expansion would never end by itself. The expected message is the
// general limit on nested children, which is what stops it.
TEST_F(SceneTest, ATemplateThatHoldsAnInstanceOfItselfIsRefused) {
  Content().Write("Templates/Loop.json", R"({"name": "Loop", "children": [{"template": "Templates/Loop"}]})");
  LoadLevel(R"({"objects": [{"template": "Templates/Loop"}]})");
  EXPECT_THAT(Errors(), HasSubstr("children nested more than 100 deep"));
  EXPECT_TRUE(World().Roots().empty());
}

// The template's "components" is an object where a list is due. The instance brings a component of
// its own, which forces a merge with that value.
TEST_F(SceneTest, ATemplateWhoseListsAreNotListsIsAnErrorWhenAnInstanceAddsToThem) {
  Content().Write("Templates/Odd.json", R"({"name": "Odd", "components": {"type": "Recorder"}})");
  LoadLevel(R"({"objects": [{"template": "Templates/Odd", "components": [{"type": "Recorder", "Label": "x"}]}]})");
  EXPECT_THAT(Errors(), HasSubstr("the template's \"components\" must be a list"));
  EXPECT_TRUE(World().Roots().empty());
}

TEST_F(SceneTest, MissingSceneOrTemplateIsLoggedNotFatal) {
  World().LoadScene("Level");
  // Level is in the build list, so the request is accepted and the missing file is noticed when
  // the frame performs the load. The unlisted name and the index 7 below are refused in the call
  // itself, which is why no step follows them.
  Step();
  EXPECT_THAT(Errors(), HasSubstr("Scene 'Level' could not be loaded: no resource 'Scenes/Level'"));
  World().LoadScene("Nowhere");
  EXPECT_THAT(Errors(), HasSubstr("Scene 'Nowhere' is not in the build list"));
  World().LoadScene(7);
  EXPECT_THAT(Errors(), HasSubstr("No scene at build index 7"));
  // A missing template gives null and a log line, so callers have to check the result.
  EXPECT_EQ(World().Resources().LoadTemplate("Templates/Nothing"), nullptr);
  EXPECT_THAT(Errors(), HasSubstr("Template not loaded: no resource 'Templates/Nothing'"));
  EXPECT_FALSE(World().Resources().Exists("../build")) << "resource paths stay inside the content";
}

TEST_F(SceneTest, LoadingASceneReplacesAllButTheKeptObjects) {
  Content().Write("Scenes/Menu.json", R"({"objects": [{"name": "MenuThing"}]})");
  std::vector<std::string> loaded;
  // The handler writes to a local list, so no scene may be loaded through this world once the test
  // has returned.
  World().SceneLoaded.Subscribe(
      [&](const std::string& name, int index) { loaded.push_back(name + "#" + std::to_string(index)); });
  World().LoadScene(0);
  Step();
  GameObject& kept = World().CreateObject("Kept");
  World().DontDestroyOnLoad(kept);
  // A Ref turns false when its object is destroyed. A plain pointer would dangle after the load
  // and could not be tested.
  engine::Ref<GameObject> menuThing(World().Find("MenuThing"));
  ASSERT_TRUE(menuThing);
  LoadLevel(R"({"objects": [{"name": "LevelThing"}]})");
  EXPECT_FALSE(menuThing);
  // Compares addresses: the kept object must be the same one, not a copy made in the new scene.
  EXPECT_EQ(World().Find("Kept"), &kept);
  EXPECT_NE(World().Find("LevelThing"), nullptr);
  EXPECT_THAT(loaded, testing::ElementsAre("Menu#0", "Level#1"));
}

TEST_F(SceneTest, SceneLoadHappensAtTheEndOfTheFrame) {
  Content().Write("Scenes/Menu.json", R"({"objects": [{"name": "MenuThing"}]})");
  engine_test::JournalScope journal;
  auto& r = World().CreateObject("Old").AddComponent<Recorder>();
  r.Label = "old";
  // This frame gets the startup hooks out of the way, and the clear below drops them, so the
  // journal holds just the frame that ends with the load.
  Step();
  journal.Lines.clear();
  World().LoadScene("Menu");
  // The request alone changes nothing; the old objects live on until the frame ends.
  EXPECT_NE(World().Find("Old"), nullptr);
  Step();
  // The old scene still gets a full Update and LateUpdate in its last frame, and it is disabled
  // before it is destroyed.
  EXPECT_THAT(journal.Lines, testing::ElementsAre("old.Update", "old.LateUpdate", "old.OnDisable", "old.OnDestroy"));
  EXPECT_EQ(World().Find("Old"), nullptr);
}

class PreferencesTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  engine::LogCapture log;
};

TEST_F(PreferencesTest, ValuesSurviveARestart) {
  // The "prefs" folder does not exist yet, so saving has to create it as well as the file.
  const auto file = dir.Path() / "prefs" / "preferences.json";
  {
    // The inner block ends this object's life before the second one opens the same file, which
    // stands in for a restart. What the second one reads can therefore only come from disk.
    engine::Preferences prefs(file);
    prefs.SetInt("OrionStarted", 1);
    prefs.SetFloat("volume", 0.25f);
    prefs.SetString("name", "Saar");
    prefs.SetInt("gone", 3);
    prefs.DeleteKey("gone");
  }
  engine::Preferences again(file);
  EXPECT_EQ(again.GetInt("OrionStarted"), 1);
  EXPECT_FLOAT_EQ(again.GetFloat("volume"), 0.25f);
  EXPECT_EQ(again.GetString("name"), "Saar");
  EXPECT_FALSE(again.HasKey("gone"));
  EXPECT_EQ(again.GetInt("name", 9), 9) << "a key of another type reads as the fallback";
}

// A file that can't be parsed may still hold something worth recovering. It is kept under a new
// name with its content unchanged, the preferences start empty, and one line is logged.
TEST_F(PreferencesTest, UnreadableFileIsSetAsideNotOverwritten) {
  const auto file = dir.Path() / "preferences.json";
  dir.Write("preferences.json", "{ not json");
  engine::Preferences prefs(file);
  EXPECT_FALSE(prefs.HasKey("anything"));
  int aside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    // The part after "corrupt-" varies, so the copy is found by its prefix; the count then makes
    // sure there is exactly one.
    if (entry.path().filename().string().starts_with("preferences.json.corrupt-")) {
      ++aside;
      EXPECT_EQ(engine::Files::ReadAll(entry.path()).value_or(""), "{ not json");
    }
  }
  EXPECT_EQ(aside, 1);
  EXPECT_EQ(log.Lines().size(), 1u);
}

// The failure is provoked by a parent folder that does not exist, which WriteAtomic does not
// create. It returns false and puts the reason into the optional error string.
TEST_F(PreferencesTest, AtomicWriteFailureLeavesTheOldFileAlone) {
  const auto file = dir.Path() / "data.bin";
  ASSERT_TRUE(engine::Files::WriteAtomic(file, "old"));
  std::string error;
  EXPECT_FALSE(engine::Files::WriteAtomic(dir.Path() / "missing" / "data.bin", "new", &error));
  EXPECT_THAT(error, HasSubstr("cannot create"));
  EXPECT_EQ(engine::Files::ReadAll(file).value_or(""), "old");
  // Just data.bin from the first write may remain. A leftover temporary in this folder would raise
  // the count to 2.
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) ++files;
  EXPECT_EQ(files, 1u) << "no temporary file is left behind";
}

}  // namespace

namespace {

// Temporaries are recognised by the full name of their target followed by ".tmp-". The one for
// other.gd has to stay, as it may belong to a write that is still going on.
TEST(FilesTest, StaleTemporariesOfOneFileAreRemovedAndNothingElse) {
  testing_support::TempDir dir;
  dir.Write("save.gd", "whole");
  dir.Write("save.gd.tmp-123-abc", "half");
  dir.Write("other.gd.tmp-9-f", "someone else's");
  engine::Files::RemoveStaleTemporaries(dir.Path() / "save.gd");
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "save.gd"));
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "save.gd.tmp-123-abc"));
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "other.gd.tmp-9-f"));
}

}  // namespace
