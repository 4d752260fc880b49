#pragma once
// An on-screen marker of a level object the player should look at, shown when a trigger or lever
// opens the door it sits on. The target indicator is this component; it comes after the agents,
// so they know it only as this.

#include "platform/component.h"
#include "platform/math.h"

namespace padvinder {

class IndicatorControl : public engine::Component {
 public:
  virtual void ShownIndicator(bool show) = 0;
  // Points the marker at this world position instead of its own object (the help system aims
  // the drone's marker at the next step).
  virtual void SetTarget(engine::Vector3 worldPosition) = 0;
};

}  // namespace padvinder
