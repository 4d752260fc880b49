// The compiler's command line and what its scenes build into with the game's own components.

#include "level-compiler/level_compiler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "characters/help_steps.h"
#include "grid/level_manager.h"
#include "level-compiler/level_model_builder.h"
#include "level-compiler/level_source.h"
#include "level-compiler/scene_dialogues.h"
#include "level_objects/actionable_behavior.h"
#include "level_objects/level_object_components.h"
#include "platform/box_collider.h"
#include "platform/files.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/world.h"
#include "support/world_fixture.h"

namespace padvinder::level_compiler {
namespace {

namespace fs = std::filesystem;
using engine::Vector3;

// Every kind of object the game's templates give, around a short walk.
const char* const Source =
    "scene 01_Orion_02\nworld Orion\n"
    "map 0\n|T.x--y.P\n|Sl.dE-C-\n|bbbb----\n"
    "spot l lever ID_1 SingleUse\nspot d door ID_1\nspot x stop\nspot y stop\nspot b bridge ID_4\n"
    "platform ID_2 x y\ninfo ID_Info00 S\ndialogue Welkom Buck ID_Info00\nsay Welkom!\n"
    "help hendel ID_1 on l\n"
    "tap T\nidle\ntap x\nidle\ntap P\nidle\ntap y\nidle\ntapobject Lever_l\nidle\ntap E\n";

// Gives each test a temporary content folder with the project's templates, one level source and
// its voice clip, so builds write there and not into the project. Tests alter the source or the
// clip, run the command line through Run, and check the exit code, the two streams and the files
// left behind.
class LevelCompilerTest : public testing::Test {
 protected:
  LevelCompilerTest() {
    // Without options, fs::copy takes the files directly in the folder and skips subfolders, so a
    // template kept in a subfolder would not come along.
    fs::copy(testing_support::ProjectContent() / "Templates", Content.Path() / "Templates");
    Content.Write("LevelSources/01_Orion_02.level", Source);
    // An empty file is enough for the build to accept the clip. Its name is the dialogue's name
    // and the sentence's number, counted from 1.
    Content.Write("Voices/01_Orion_02/Welkom_1.ogg", "");
  }

  // Empties both streams first, so a test that runs the compiler several times matches messages of
  // the latest run alone.
  int Run(const std::vector<std::string>& args) {
    Out.str("");
    Err.str("");
    return LevelCompiler::Run(args, Out, Err);
  }
  [[nodiscard]] std::string Root() const { return Content.Path().string(); }
  [[nodiscard]] fs::path SourceFile() const { return Content.Path() / "LevelSources/01_Orion_02.level"; }

  testing_support::TempDir Content;
  std::ostringstream Out;
  std::ostringstream Err;
};

TEST_F(LevelCompilerTest, VerifyHoldsAfterBuildAndNamesAFileThatDrifted) {
  ASSERT_EQ(Run({"build", SourceFile().string(), "--out", Root()}), LevelCompiler::Clean) << Out.str() << Err.str();
  for (const char* file :
       {"Levels/01_Orion_02.xml", "Scenes/01_Orion_02.json", "Help/01_Orion_02.json", "Solutions/01_Orion_02.json"}) {
    EXPECT_TRUE(fs::exists(Content.Path() / file)) << file;
  }
  EXPECT_EQ(Run({"verify", "--content", Root()}), LevelCompiler::Clean) << Out.str() << Err.str();

  // Still valid JSON, so verify has to notice the changed content, not a missing or unreadable
  // file.
  Content.Write("Help/01_Orion_02.json", "{}\n");
  EXPECT_EQ(Run({"verify", "--content", Root()}), LevelCompiler::Faults);
  EXPECT_NE(Out.str().find("Help/01_Orion_02.json differs from 01_Orion_02.level"), std::string::npos) << Out.str();
}

TEST_F(LevelCompilerTest, RefusesALevelThatDoesNotValidateOrCompile) {
  std::string skipsThePickup = Source;
  // Six characters are "tap P" and its newline; the idle after it stays. Should Source lose that
  // tap, find returns npos and erase throws, so the test can't pass by accident.
  skipsThePickup.erase(skipsThePickup.find("tap P\n"), 6);
  Content.Write("LevelSources/01_Orion_02.level", skipsThePickup);
  EXPECT_EQ(Run({"build", SourceFile().string(), "--out", Root()}), LevelCompiler::Faults);
  // Map cells are 0.5 apart, with the bottom row at z = 0. P is in column 7 of the top of three
  // rows: x = 7 * 0.5 = 3.5 and z = 2 * 0.5 = 1.
  EXPECT_NE(Out.str().find("01_Orion_02: Pickup_1 at 3.5,0,1 is never reached"), std::string::npos) << Out.str();
  // Findings must stop the build before it writes, or a faulty level would leave output behind.
  EXPECT_FALSE(fs::exists(Content.Path() / "Levels/01_Orion_02.xml"));

  Content.Write("LevelSources/01_Orion_02.level", "map 0\n|S?\n");
  // A source that can't be parsed gives Unusable with a message on Err, while a level that parses
  // but fails validation gives Faults with a message on Out.
  EXPECT_EQ(Run({"verify", "--content", Root()}), LevelCompiler::Unusable);
  EXPECT_NE(Err.str().find("01_Orion_02.level:2:"), std::string::npos) << Err.str();
}

// The game would type it without voice: the line is missing its clip.
TEST_F(LevelCompilerTest, RefusesALineWithoutItsVoiceClipNamingTheLine) {
  fs::remove(Content.Path() / "Voices/01_Orion_02/Welkom_1.ogg");
  EXPECT_NE(Run({"build", SourceFile().string(), "--out", Root()}), LevelCompiler::Clean);
  EXPECT_NE((Out.str() + Err.str()).find("01_Orion_02.level:15: no voice clip Voices/01_Orion_02/Welkom_1.ogg"),
            std::string::npos)
      << Out.str() << Err.str();
  EXPECT_FALSE(fs::exists(Content.Path() / "Scenes/01_Orion_02.json"));
}

// A tutorial chain: one text of sentences and a clip a sentence on each panel, owned by the
// tutorial's dialogue manager; the hint line gives the game controller the hint template.
TEST_F(LevelCompilerTest, TutorialPanelsAndTheHintGoIntoTheScene) {
  std::string source = Source;
  const std::string dialogue = "dialogue Welkom Buck ID_Info00\nsay Welkom!\n";
  source.replace(source.find(dialogue), dialogue.size(),
                 "hint\ntuto Welkom Buck ID_Info00\nsay Welkom!\nsay Tik.\ntuto Verder Jim after Welkom\nsay Ga!\n");
  Content.Write("LevelSources/01_Orion_02.level", source);
  // Welkom_1 is there from the constructor. The new text adds a second sentence to Welkom and a
  // first one to Verder, and each needs its own clip.
  for (const char* clip : {"Welkom_2", "Verder_1"})
    Content.Write(std::string("Voices/01_Orion_02/") + clip + ".ogg", "");
  // Compiles straight to memory: the generated files are read from the result's map, not from
  // disk.
  const CompiledLevel compiled = LevelCompiler::Compile(SourceFile(), Content.Path());
  // GoogleTest evaluates the streamed part on failure alone, so front() is not called on an empty
  // list.
  ASSERT_TRUE(compiled.Findings.empty()) << compiled.Findings.front();
  const engine::Json scene = engine::Json::parse(compiled.Files.at("Scenes/01_Orion_02.json"));
  const engine::Json* canvas = nullptr;
  for (const engine::Json& object : scene["objects"]) {
    if (object.value("template", "") == "Templates/DialogueCanvas") canvas = &object;
  }
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ((*canvas)["components"][1]["type"], "DialogueManager");
  EXPECT_EQ((*canvas)["components"][1]["Tuto"][0]["Dialogues"], engine::Json({"./Welkom", "./Verder"}));
  EXPECT_TRUE((*canvas)["components"][0]["SkipDialogueButton"].is_null()) << "no dialogue panel to skip";
  engine::Json panel;
  for (const engine::Json& component : (*canvas)["children"][0]["components"]) {
    if (component["type"] == "TutoBehavior") panel = component;
  }
  // The escaped pair is a single backslash in the text, which separates the panel's two sentences.
  EXPECT_EQ(panel["Texts"], engine::Json({"Welkom!\\Tik."}));
  // Index 1 is the second sentence, so the clip number is one higher than the index; the path is
  // stored without its extension.
  EXPECT_EQ(panel["DialoguesClips"][1]["Sound"], "Voices/01_Orion_02/Welkom_2");
  EXPECT_EQ(panel["Type"], "TriggerAnotherOnClick");
  // Verder is declared "after Welkom", so the link is written on the earlier panel and points to
  // the later one.
  EXPECT_EQ(panel["actionable"], "./Verder");
  // ControllerFields takes a model, which the compiled result is not, so the same text is parsed
  // and built again.
  const LevelModel model = LevelModelBuilder::Build(LevelSource::Parse(source, SourceFile().string()));
  EXPECT_EQ(SceneDialogues::ControllerFields(model)["HintTemplate"], "Templates/Hint");
}

TEST_F(LevelCompilerTest, VerifyRefusesAContentFolderWithoutSources) {
  EXPECT_EQ(Run({"verify", "--content", Root() + "/missing"}), LevelCompiler::Unusable);
  EXPECT_NE(Err.str().find(Root() + "/missing is no content folder"), std::string::npos) << Err.str();

  // The folder itself remains and just its sources are gone, which has to give a different message
  // from a missing folder.
  fs::remove_all(Content.Path() / "LevelSources");
  EXPECT_EQ(Run({"verify", "--content", Root()}), LevelCompiler::Unusable);
  EXPECT_NE(Err.str().find("no level sources in " + Root() + "/LevelSources"), std::string::npos) << Err.str();
}

// The level's objects as the game builds them: the generated scene's "Level" children under a
// level root, with the level objects' components.
class GeneratedSceneTest : public LevelCompilerTest {
 protected:
  GeneratedSceneTest() {
    // Registered before the scene is loaded, so that the component types named in the JSON are
    // known when the objects are built.
    RegisterLevelObjectComponents(World.Components());
    Compiled = LevelCompiler::Compile(SourceFile(), Content.Path());
    EXPECT_TRUE(Compiled.Findings.empty()) << Compiled.Findings.front();
    const engine::Json scene = engine::Json::parse(Compiled.Files.at("Scenes/01_Orion_02.json"));
    engine::Json children;
    for (const engine::Json& object : scene["objects"]) {
      // Takes the level's children alone; objects beside the controller, such as the dialogue
      // canvas, are not built in these tests.
      if (object.value("template", "") == "Templates/LevelController")
        children = object["overrides"]["Level"]["children"];
    }
    // As in the rig: the level root one below the root that "./" references start from.
    const engine::Json root = {
        {"objects", {{{"name", "Rig"}, {"children", {{{"name", "Level"}, {"children", children}}}}}}}};
    const bool built = World.LoadSceneObjects(root, "generated");
    // The captured log is added to the test's output when loading failed, since the returned flag
    // doesn't tell why.
    for (const auto& line : Log.Lines()) {
      if (!built) ADD_FAILURE() << line.Text;
    }
  }

  template <class T>
  T& Component(const char* path) {
    engine::GameObject* object = World.Find(path);
    EXPECT_NE(object, nullptr) << path;
    T* component = object != nullptr ? object->GetComponent<T>() : nullptr;
    // GoogleTest's ASSERT macros need a void function, so a missing component is thrown instead,
    // which ends the test before a null is dereferenced.
    if (component == nullptr) throw std::runtime_error(std::string("no component on ") + path);
    return *component;
  }

  CompiledLevel Compiled;
  // Declared before World, so capturing starts before the world is made and lasts until after it
  // is destroyed.
  engine::LogCapture Log;
  engine::World World{{testing_support::ProjectContent(), {}, 1}};
};

TEST_F(GeneratedSceneTest, ObjectsCarryTheirBitsStopsAndPoints) {
  const auto& lever = Component<ActionableBehavior>("Rig/Level/Lever_l");
  EXPECT_EQ(lever.Type, ActionableIds::ActionableType::Lever);
  EXPECT_EQ(lever.leverType, ActionableIds::LeverType::SingleUse);
  EXPECT_EQ(lever.IdMask, ActionableIds::ID::ID_1);
  // Spot l is in column 1 of the middle row: x = 1 * 0.5 and z = 1 * 0.5.
  EXPECT_EQ(lever.Position, Vector3(0.5f, 0, 0.5f));

  const auto& door = Component<ActionableBehavior>("Rig/Level/Door_d");
  EXPECT_EQ(door.ChildGridpoints, std::vector<Vector3>{Vector3(1.5f, 0, 0.5f)});
  EXPECT_FALSE(door.DefaultState);

  // PlatformB is the second stop named in "platform ID_2 x y". Spot y is in column 5 of the top
  // row, which gives (2.5, 0, 1).
  const auto& far = Component<ActionableBehavior>("Rig/Level/Platform_1/PlatformB");
  EXPECT_EQ(far.GetTransform().LocalPosition(), Vector3(2.5f, 0, 1));
  EXPECT_EQ(far.ChildGridpoints, std::vector<Vector3>{Vector3(2.5f, 0, 1)});
  EXPECT_EQ(far.IdMask, ActionableIds::ID::ID_2);

  const auto& bridge = Component<ActionableBehavior>("Rig/Level/Bridge_b");
  // The four b cells of the bottom row become one bridge with a grid point for each cell, not four
  // bridges.
  EXPECT_EQ(bridge.ChildGridpoints.size(), 4u);
  // The info point is a sign; the Tuto actionable of its identifier is its dialogue panel, outside the level.
  EXPECT_NE(World.Find("Rig/Level/Info_1"), nullptr);
}

TEST_F(GeneratedSceneTest, TilesTopAtTheirPointAndVolumesKeepOutOfTapsAndBeams) {
  const auto& tile = Component<engine::BoxCollider>("Rig/Level/Tiles/Tile 0_0_0.5");
  EXPECT_EQ(tile.GetGameObject().Layer(), 8);
  // The tile's top is at y = 0, the height of the grid points, so its body lies below the walking
  // surface.
  EXPECT_NEAR(tile.GetBounds().Max.y, 0, 1e-5);
  // A tile fills its lattice cell, so a tap anywhere on it rounds to its own point.
  EXPECT_NEAR(tile.GetBounds().Max.x - tile.GetBounds().Min.x, 0.5, 1e-5);
  EXPECT_NEAR(tile.GetBounds().Max.z - tile.GetBounds().Min.z, 0.5, 1e-5);

  for (const char* path : {"Rig/Level/Pickup_1", "Rig/Level/Checkpoint_1", "Rig/Level/Trophy_1"}) {
    const engine::GameObject* volume = World.Find(path);
    ASSERT_NE(volume, nullptr) << path;
    // The volumes must be on a different layer from the tiles' 8; mixing the two numbers up would
    // make them count as ground.
    EXPECT_EQ(volume->Layer(), 3) << path;
  }
  // The tags Pickup and Collectible are also what the area scene tests put on objects to be
  // counted for the maximum score, so renaming one here affects scoring too.
  EXPECT_EQ(World.Find("Rig/Level/Pickup_1")->Tag(), "Pickup");
  EXPECT_EQ(World.Find("Rig/Level/Checkpoint_1")->Tag(), "Checkpoint");
  EXPECT_EQ(World.Find("Rig/Level/Trophy_1")->Tag(), "Collectible");
}

TEST_F(GeneratedSceneTest, TheHelpAssetLoadsAsTheGameReadsIt) {
  std::string error;
  const auto help =
      HelpSteps::Parse(engine::Json::parse(Compiled.Files.at("Help/01_Orion_02.json")), "Help/01_Orion_02", &error);
  ASSERT_NE(help, nullptr) << error;
  // Source has a single help line, for lever l, so one step is expected, with the lever's
  // identifier and position.
  ASSERT_EQ(help->Steps.size(), 1u);
  EXPECT_EQ(help->Steps[0].Id, ActionableIds::ID::ID_1);
  EXPECT_EQ(help->Steps[0].Position, Vector3(0.5f, 0, 0.5f));
  EXPECT_TRUE(help->Steps[0].SendHelp);
}

}  // namespace
}  // namespace padvinder::level_compiler
