/*
 * Advances real time by the whole step, and game time by the capped and scaled one.
 */
#include "platform/time.h"

#include <algorithm>

namespace engine {

void Time::Advance(double realStep) {
  realStep = std::max(0.0, realStep);
  _realTime += realStep;
  _unscaledDeltaTime = realStep;
  // The cap comes before the scale: a 0.5 s step with a maximum of 0.1 and scale 2 gives 0.2.
  _deltaTime = std::min(realStep, MaximumDeltaTime) * _timeScale;
  _gameTime += _deltaTime;
  ++_frameCount;
}

}  // namespace engine
