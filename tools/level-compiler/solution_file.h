#pragma once
// The autoplayer's solution of a level (content/Solutions/<scene>.json):
//   {"level": "01_Orion_01", "frames": N, "pickups": N, "trophy": true|false,
//    "steps": [{"tap": [x, y, z]}, {"tapObject": "Lever_l", "at": [x, y, z]}, {"wait": 1.5},
//              {"idle": true}]}
// "frames" caps the run; "pickups" and "trophy" are what playing the steps collects.

#include "level-compiler/level_model.h"
#include "platform/json.h"

namespace padvinder::level_compiler {

class SolutionFile {
 public:
  // Frames a level may take: a start-up allowance, and more for every step.
  static constexpr int StartFrames = 60 * 20;
  static constexpr int FramesPerStep = 60 * 12;
  // The longest wait a step may ask for: ten minutes is far beyond any level's.
  static constexpr double MaxWaitSeconds = 600;

  // Throws SourceError naming the line and step of a wait that is no number of seconds in
  // 0 ... MaxWaitSeconds.
  [[nodiscard]] static engine::Json Build(const LevelModel& model);
};

}  // namespace padvinder::level_compiler
