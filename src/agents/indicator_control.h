#pragma once
// An on-screen marker of a level object the player should look at, shown when a trigger or lever
// opens the door it sits on. The target indicator is this component; it comes after the agents,
// so they know it only as this.

#include "platform/component.h"

namespace padvinder {

class IndicatorControl : public engine::Component {
 public:
  virtual void ShownIndicator(bool show) = 0;
};

}  // namespace padvinder
