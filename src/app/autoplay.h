#pragma once
// The autoplayer: plays the game as a person does, with a finger on the screen (finger.h) and
// nothing else. It finds the buttons it taps by their labels (visible_button.h) and the tiles by
// the camera's projection, and plays each level's solution (content/Solutions/<scene>.json,
// written by the level compiler, solution.h). Headless the finger is the scripted input source,
// in a window real SDL mouse events (play_device.h).
//
//   padvinder [--headless] --level 01_Orion_03 --autoplay
//   padvinder [--headless] --autoplay-all    from the main menu through every level in build
//                                            order and the menus between them, one save file
//
// One JSON line per level:
//   {"level": "01_Orion_03", "won": true, "score": 1200, "frames": 2400, "pickups": 3, "trophy": true}

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "app/app_options.h"
#include "app/solution.h"

namespace padvinder {

class PlayDevice;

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
  // Frames a button may take to show up and answer, and a tapped one to bring the next screen.
  static constexpr int ButtonFrames = 60 * 10;
  static constexpr int SceneFrames = 60 * 15;
  // Every dialogue panel shows this button; the autoplayer taps it, as a child would.
  static constexpr std::string_view DialogueButton = "Verder";

  explicit Autoplay(PlayDevice& device) : _device(device) {}

  // Runs --autoplay or --autoplay-all; the exit code is 0 only when every level played was won.
  [[nodiscard]] static int Run(const AppOptions& options);

  // Waits until the level `scene` (loading or loaded) is in and the avatar takes taps, closing
  // a start dialogue on the way; false when that takes more than StartFrames frames a stage.
  bool AwaitPlay(const std::string& scene);
  // Plays the level `scene` (loading or loaded) with its solution, until its victory screen has
  // counted the score.
  [[nodiscard]] Result PlayLevel(const std::string& scene, const Solution& solution);
  // Taps through the menus, from the screen shown, until the level `scene` is loading
  // (menu_route.h); a level without its victory screen is left through the pause menu. False,
  // with a warning, when a button on the way does not show up or leads nowhere.
  bool GoTo(const std::string& scene);
  // Pause button, "Menu", then "Ja": back to the main menu. False, with a warning, when one of
  // them does not show up or the main menu does not load.
  bool LeaveByPauseMenu();
  // Taps the button labelled `label` once it is shown and answers; false, with a warning, when
  // it does not within ButtonFrames frames.
  bool TapButton(std::string_view label);

  // Plays frames until `done` holds (true) or `limit` frames have passed or the window was
  // closed (false).
  bool StepUntil(const std::function<bool()>& done, std::int64_t limit);
  // Frames played so far.
  [[nodiscard]] std::int64_t Frames() const { return _frames; }
  [[nodiscard]] PlayDevice& Device() { return _device; }

  [[nodiscard]] static std::string ResultLine(const Result& result);

 private:
  PlayDevice& _device;
  std::int64_t _frames = 0;
  bool _closed = false;
};

}  // namespace padvinder
