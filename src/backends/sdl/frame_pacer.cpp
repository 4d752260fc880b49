/*
 * Turns a target rate into a wait by keeping one due time between calls.
 */
#include "backends/sdl/frame_pacer.h"

#include <algorithm>

namespace engine::sdl {

double FramePacer::WaitBeforeNextFrame(double now, int targetFrameRate) {
  if (targetFrameRate <= 0) {
    _due.reset();
    return 0;
  }
  const double period = 1.0 / targetFrameRate;
  _due = _due ? *_due + period : now + period;
  // At 50 frames a second, a call up to 0.02 s late keeps the old rhythm.
  if (now > *_due + period) _due = now;
  return std::max(0.0, *_due - now);
}

}  // namespace engine::sdl
