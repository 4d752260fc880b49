#pragma once
// A level's solution as the level compiler writes it (content/Solutions/<scene>.json):
//
//   {"level": "01_Orion_01", "frames": 4980, "pickups": 2, "trophy": false, "steps": [
//    {"tap": [4, 1, 4]}, {"tapObject": "Lever", "at": [2, 1, 3]}, {"wait": 3.0}, {"idle": true}]}
//
// A tap goes to a grid point (or to a named object of the level, which sends the avatar to
// `at`); a wait lets seconds pass; an idle waits for the avatar to stand still. "frames" caps
// the frames the level may take.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/json.h"
#include "platform/math.h"

namespace padvinder {

struct Solution {
  struct Step {
    enum class Kind { Tap, TapObject, Wait, Idle };
    Kind Type = Kind::Idle;
    engine::Vector3 At;  // Tap, TapObject: the grid point
    std::string Object;  // TapObject: its name in the level
    double Seconds = 0;  // Wait
  };

  // The longest wait a step may ask for.
  static constexpr double MostSeconds = 600;
  // When the file gives no cap.
  static constexpr std::int64_t DefaultFrames = 60 * 300;
  static constexpr std::int64_t MostFrames = 60 * 60 * 60;

  std::int64_t Frames = DefaultFrames;
  std::vector<Step> Steps;

  // The solution in `file`; nothing, with the file, the step (counted from 1) and the fault in
  // `error`, when it is missing, no JSON, or has a step it cannot play.
  [[nodiscard]] static std::optional<Solution> Read(const std::filesystem::path& file, std::string& error);
  // The same for a solution already parsed; the fault without the file.
  [[nodiscard]] static std::optional<Solution> FromJson(const engine::Json& json, std::string& error);
};

}  // namespace padvinder
