#pragma once
// The autoplayer: plays a level's solution (content/Solutions/<scene>.json, written by the level
// compiler) through the real input path, and says whether the level was won. Each tap is a
// screen tap at the camera's projection of the tapped grid point or object, read by the avatar's
// player input like a finger's; waits step the headless world.
//
//   padvinder --headless --level 01_Orion_03 --autoplay
//   padvinder --headless --autoplay-all      every level in build order, one save file
//
// One JSON line per level:
//   {"level": "01_Orion_03", "won": true, "score": 1200, "frames": 2400, "pickups": 3, "trophy": true}

#include <cstdint>
#include <string>

#include "app/app_options.h"
#include "platform/json.h"

namespace engine {
class World;
}

namespace padvinder {

class Autoplay {
 public:
  struct Result {
    std::string Level;
    bool Won = false;
    // The level's record in the save data after the run.
    int Score = 0;
    std::int64_t Frames = 0;
    int Pickups = 0;
    bool Trophy = false;
  };

  // Frames the level may take to load and hand control to the player.
  static constexpr int StartFrames = 60 * 15;
  // Frames the avatar must stand still before an "idle" step counts it as idle.
  static constexpr int IdleFrames = 20;
  // Frames the end cinematic of the last level may take to end the level after its end pad.
  static constexpr int CinematicFrames = 60 * 40;
  // Frames the victory screen may take to count the score.
  static constexpr int VictoryFrames = 60 * 40;

  // Runs --autoplay or --autoplay-all; the exit code is 0 only when every level played was won.
  [[nodiscard]] static int Run(const AppOptions& options);
  // Loads `scene` in `world` and plays its solution from `solution`.
  [[nodiscard]] static Result PlayLevel(engine::World& world, const std::string& scene, const engine::Json& solution);
  [[nodiscard]] static std::string ResultLine(const Result& result);
};

}  // namespace padvinder
