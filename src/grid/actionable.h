#pragma once
// What the level registry needs of a level object that identifier bits switch. ActionableBehavior
// is this component; the registry is built before it, so it knows level objects only as this.

#include <vector>

#include "grid/actionable_ids.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/transform.h"

namespace padvinder {

class Actionable : public engine::Component, public ActionableIds {
 public:
  // The identifier bits the object is registered and switched under; none means unregistered.
  ID IdMask{};
  ActionableType Type = ActionableType::Platform;
  // Grid points whose Enabled follows the object's state.
  std::vector<engine::Vector3> ChildGridpoints;

  // Switches the object; `agent` is the placement of a character riding along, if any.
  // Returns the new state, true for on.
  virtual bool TryToActivate(engine::Transform* agent) = 0;
};

}  // namespace padvinder
