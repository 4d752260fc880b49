#pragma once
// A tutorial step on a Tuto actionable's object, opened when the actionable is switched. The
// tutorial panel is this component.

#include "platform/component.h"

namespace padvinder {

class TutoStep : public engine::Component {
 public:
  // Opens (true) or closes the step after its own delay.
  virtual void ShowCR(bool show) = 0;
};

}  // namespace padvinder
