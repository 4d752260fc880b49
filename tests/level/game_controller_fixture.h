#pragma once
// A level scene around the game controller, loaded by name from a scratch build list: the
// controller's own node with the level root (and a tiny level file), the spawn points, a main
// camera and a music source, plus small avatar and drone templates. The save owner is made
// before the level loads so that a test can set the saved progress first.

#include <string>
#include <string_view>
#include <vector>

#include "level/game_controller.h"
#include "platform/json.h"
#include "platform/math.h"
#include "progression/data_manager.h"
#include "support/world_fixture.h"

namespace padvinder::level_test {

using engine::Json;
using engine::Vector3;
using WorldsName = PlayerDataSerializable::WorldsName;

// The game's scene list in build order.
[[nodiscard]] const std::vector<std::string>& BuildScenes();

struct LevelSetup {
  std::string Scene = "01_Orion_02";
  // Members added to the controller's fields.
  Json Controller = Json::object();
  Vector3 PlayerStart{1, 0, 0};
  Vector3 DroneStart;
  float Aspect = 1.78f;
  // The level holds an actionable carrying ID_Info00 (a start dialogue waits for the player).
  bool StartDialogue = false;
  // More scene roots.
  Json Objects = Json::array();
  // Loaded by the world from the build list; otherwise its objects are built without a scene
  // load, as for a scene outside the build list.
  bool InBuildList = true;
};

class GameControllerFixture : public testing_support::WorldFixture {
 protected:
  GameControllerFixture();
  ~GameControllerFixture() override;

  // Writes the scene and its level file, loads it and steps one frame: the controller has woken.
  GameController& LoadLevel(const LevelSetup& setup = {});
  // A level whose help has two steps, on ID_3 and then ID_4.
  GameController& LoadLevelWithHelp(float showSolutionTime);
  // The run-long save owner (made on first use, in memory only).
  DataManager& Save();
  // Unlocks `levels` levels of `world`, winning them one after the other from the first.
  void Unlock(WorldsName world, int levels);
  // Steps past the level file's loading and the intro's wait, with the cinematic finished: the
  // intro gate is passed and play has begun.
  void PlayLevel();
  // Writes a sound of `seconds` (silence) at Sounds/<name>.wav.
  void WriteSound(const std::string& name, double seconds) const;
  [[nodiscard]] GameController& Controller() const { return *GameController::INSTANCE; }
  // Builds the build list's world again over the files written so far.
  void Rebuild();

  // Seconds from the level's creation until the level file is in.
  static constexpr double LoadingTime = 0.5;
  static constexpr double IntroTime = 3;
};

}  // namespace padvinder::level_test
