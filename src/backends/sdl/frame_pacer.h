#pragma once
// Keeps to the game's target frame rate: frames are due one period apart, counted from the due
// time of the one before (not from when it ended), so that the rate holds on average. A run that
// has fallen more than a period behind starts counting afresh instead of racing to catch up.

#include <optional>

namespace engine::sdl {

class FramePacer {
 public:
  // Seconds to wait, at `now` (seconds), before the next frame begins; 0 for no target
  // (`targetFrameRate` 0 or less).
  [[nodiscard]] double WaitBeforeNextFrame(double now, int targetFrameRate);

 private:
  std::optional<double> _due;
};

}  // namespace engine::sdl
