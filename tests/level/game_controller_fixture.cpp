/*
 * Builds small level scenes as JSON and XML and loads them into a new world for the game
 * controller tests. The constructor writes the build list, an empty file per scene and the
 * character templates, then Rebuild registers the component types those scenes name. LoadLevel
 * merges a test's setup into a default controller, writes the scene with its grid and loads it.
 * Static state outlives a world, so the constructor and destructor reset it. The other helpers
 * prepare save data, sounds and the step past the intro.
 */
#include "game_controller_fixture.h"

#include <cstdint>
#include <string>

#include "characters/enemy_ai.h"
#include "grid/level_manager.h"
#include "grid/nav_manager.h"
#include "level/menu_controller.h"
#include "level/victory_screen.h"
#include "level_objects/actionable_behavior.h"
#include "platform/world.h"
#include "progression/level_score.h"
#include "story/dialogue_controller.h"
#include "story/target_position.h"

namespace padvinder::level_test {

namespace {

// One enabled walkable point on the x axis with a single neighbour. Links run one way, so
// LoadLevel needs Point(0, 1) and Point(1, 0) to join two points in both directions.
std::string Point(int x, int nextX) {
  return R"(<P c="GridWalkable"><I t="walkable" e="True" m="0"/><Q x=")" + std::to_string(x) +
         R"(" y="0" z="0"/><N><V x=")" + std::to_string(nextX) + R"(" y="0" z="0"/></N></P>)";
}

Json Position(Vector3 p) { return Json::array({p.x, p.y, p.z}); }

// Writes the lowest byte first, as WAV headers need: 8000 is 0x1F40 and comes out in four bytes as
// 40 1F 00 00.
void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

// Built on the first call and kept, so the reference stays valid. The order matters, since it is
// compared with the project's list: the menu, three worlds of six levels, then four more scenes,
// 23 names in all.
const std::vector<std::string>& BuildScenes() {
  static const std::vector<std::string> scenes = [] {
    std::vector<std::string> names{"MainMenu"};
    for (const char* world : {"01_Orion_0", "02_Kalambi_0", "03_Tisti_0"}) {
      for (int level = 1; level <= 6; ++level) names.push_back(world + std::to_string(level));
    }
    for (const char* area : {"08_AreaSelect_Orion", "08_AreaSelect_Kalambi", "08_AreaSelect_Tisti", "Demo"}) {
      names.emplace_back(area);
    }
    return names;
  }();
  return scenes;
}

GameControllerFixture::GameControllerFixture() {
  GameController::FinishWorld = false;
  Json build{{"scenes", BuildScenes()}};
  Content().Write("build.json", build.dump());
  // Each listed scene gets an empty file, so that a change to another scene during a test finds
  // something to load.
  for (const std::string& scene : BuildScenes()) Content().Write("Scenes/" + scene + ".json", R"({"objects": []})");
  Content().Write("Templates/Boy.json", R"({"name": "Boy"})");
  Content().Write("Templates/Girl.json", R"({"name": "Girl"})");
  Content().Write("Templates/Drone.json", R"({"name": "TestDrone"})");
  Rebuild();
}

// Handlers left on these static events would still be called in the next test, after the objects
// behind them are gone.
GameControllerFixture::~GameControllerFixture() {
  LevelManager::OnDone.Clear();
  LevelManager::OnActionableActivated.Clear();
  GameController::FinishWorld = false;
}

// The registry is taken from the world, so the types have to be registered again after each reset
// and before a scene is loaded. The names must match the "type" values in the scene JSON.
void GameControllerFixture::Rebuild() {
  ResetWorld();
  engine::ComponentRegistry& registry = World().Components();
  registry.Register<GameController>("GameController");
  registry.Register<LevelManager>("LevelManager");
  registry.Register<NavManager>("NavManager");
  registry.Register<ActionableBehavior>("ActionableBehavior");
  registry.Register<DialogueController>("DialogueController");
  registry.Register<TargetPosition>("TargetPosition");
  registry.Register<MenuController>("MenuController");
  registry.Register<LevelScore>("LevelScore");
  registry.Register<VictoryScreen>("VictoryScreen");
  registry.Register<EnemyAI>("EnemyAI");
}

GameController& GameControllerFixture::LoadLevel(const LevelSetup& setup) {
  Json controller{{"type", "GameController"},
                  {"MaleTemplate", "Templates/Boy"},
                  {"FemaleTemplate", "Templates/Girl"},
                  {"DroneTemplate", "Templates/Drone"},
                  {"PlayerStartPos", "GameController/PlayerStart"},
                  {"DroneStartPos", "GameController/DroneStart"},
                  {"LevelAudioSource", "GameController/LevelMusic"}};
  // Keys from the test replace the defaults of the same name and new ones are added, so a test
  // states only what differs.
  controller.update(setup.Controller);
  Json level{{"name", "Level"},
             {"components", Json::array({{{"type", "LevelManager"}}, {{"type", "NavManager"}}})},
             {"children", Json::array()}};
  if (setup.StartDialogue) {
    level["children"].push_back(
        {{"name", "Info"},
         {"components", Json::array({{{"type", "ActionableBehavior"}, {"Type", "Tuto"}, {"IdMask", "ID_Info00"}}})}});
  }
  Json children = Json::array(
      {level,
       {{"name", "PlayerStart"}, {"position", Position(setup.PlayerStart)}},
       {{"name", "DroneStart"}, {"position", Position(setup.DroneStart)}},
       {{"name", "PlacedAvatar"}},
       {{"name", "Main Camera"},
        {"tag", "MainCamera"},
        {"components", Json::array({{{"type", "Camera"}, {"FieldOfView", 50}, {"Aspect", setup.Aspect}}})}},
       {{"name", "LevelMusic"}, {"components", Json::array({{{"type", "AudioSource"}, {"PlayOnAwake", false}}})}}});
  // The placed avatar is only a default. A key the test has set stays as it is, even if its value
  // is null.
  if (!controller.contains("Player")) controller["Player"] = "GameController/PlacedAvatar";
  Json objects =
      Json::array({{{"name", "GameController"}, {"components", Json::array({controller})}, {"children", children}}});
  for (const Json& object : setup.Objects) objects.push_back(object);
  const Json scene{{"objects", objects}};
  Content().Write("Scenes/" + setup.Scene + ".json", scene.dump());
  // The grid file carries the scene's name and holds two points, at x = 0 and x = 1, linked both
  // ways.
  Content().Write("Levels/" + setup.Scene + ".xml",
                  "<Level><Points>" + Point(0, 1) + Point(1, 0) + "</Points></Level>");
  // Called for its side effect: the save data has to exist before the scene's components start.
  Save();
  // A scene outside the build list is loaded straight from its JSON, not by name.
  if (setup.InBuildList) {
    World().LoadScene(setup.Scene);
  } else {
    World().LoadSceneObjects(scene, setup.Scene);
  }
  Step();
  EXPECT_TRUE(GameController::INSTANCE) << "the level scene did not build";
  return Controller();
}

// The two help steps stand on the two points of the grid that LoadLevel writes, visited in the
// order x = 1, then x = 0.
GameController& GameControllerFixture::LoadLevelWithHelp(float showSolutionTime) {
  Content().Write("Help/Test.json",
                  R"({"Steps": [{"Step": 1, "Position": [1, 0, 0], "Id": "ID_3"},
                                {"Step": 2, "Position": [0, 0, 0], "Id": "ID_4"}]})");
  LevelSetup setup;
  setup.Controller = {{"HelpObject", "Help/Test"}, {"SHOW_SOLUTION_TIME", showSolutionTime}};
  return LoadLevel(setup);
}

// Creates the data manager on first use; later calls return the same one, so what a test stores is
// kept.
DataManager& GameControllerFixture::Save() {
  if (!DataManager::INSTANCE) World().CreateObject("DataManager").AddComponent<DataManager>();
  return *DataManager::INSTANCE;
}

// Raises the world's unlocked level to the given number by reporting levels as finished, one after
// another. A later world with nothing unlocked is opened first through level 6 of the world before
// it. To get from level 1 to 3 in the first world, the loop reports 01_Orion_01 and 01_Orion_02. A
// world already that far is left alone.
void GameControllerFixture::Unlock(WorldsName world, int levels) {
  static constexpr const char* Prefixes[] = {"01_Orion_0", "02_Kalambi_0", "03_Tisti_0"};
  const int index = static_cast<int>(world);
  if (index > 0 && Save().GetUnlockLevel(world) == 0) Save().UnlockNextLevel(std::string(Prefixes[index - 1]) + "6");
  for (int level = Save().GetUnlockLevel(world); level < levels; ++level) {
    Save().UnlockNextLevel(Prefixes[index] + std::to_string(level));
  }
}

// Waits out loading and intro with a margin of 0.1 s before reporting the cinematic as finished,
// then gives the controller 0.2 s to react.
void GameControllerFixture::PlayLevel() {
  StepSeconds(LoadingTime + IntroTime + 0.1);
  Controller().SetCinematiqueFinished(true);
  StepSeconds(0.2);
}

// Writes a silent mono WAV file with 8 bits per sample. A sample is one byte, so the sample count
// is also the data size and the byte rate equals the sample rate. Half a second gives 4000
// samples.
void GameControllerFixture::WriteSound(const std::string& name, double seconds) const {
  constexpr std::uint32_t Rate = 8000;
  const auto samples = static_cast<std::uint32_t>(seconds * Rate);
  std::string wav = "RIFF";
  // The size leaves out the first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the data
  // header make 36, plus the samples.
  PutLittleEndian(wav, 36 + samples, 4);
  wav += "WAVEfmt ";
  PutLittleEndian(wav, 16, 4);
  PutLittleEndian(wav, 1, 2);  // PCM
  PutLittleEndian(wav, 1, 2);  // mono
  PutLittleEndian(wav, Rate, 4);
  PutLittleEndian(wav, Rate, 4);
  PutLittleEndian(wav, 1, 2);
  PutLittleEndian(wav, 8, 2);
  wav += "data";
  PutLittleEndian(wav, samples, 4);
  // Samples of 8 bits are unsigned in WAV, so silence is the middle value 128, not 0.
  wav.append(samples, static_cast<char>(128));
  Content().Write("Sounds/" + name + ".wav", wav);
}

}  // namespace padvinder::level_test
