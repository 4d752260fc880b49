#pragma once
// The AR image-target tracker of a world (world.Service<ArTracker>()): switched on and off as a
// whole, told the printed size of each image target, and reporting when a target is found and
// lost. This build carries no tracker: it can be switched, but finds nothing and sizes nothing.

#include <string_view>

#include "platform/event.h"
#include "platform/math.h"

namespace engine {

class World;

class ArTracker {
 public:
  explicit ArTracker(World& world);

  // A real tracker stands behind this one (false: a simulated camera, nothing is ever found).
  [[nodiscard]] bool HasTracker() const;
  [[nodiscard]] bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled) { _enabled = enabled; }
  // Sets the physical size of the image target with this identifier in every active data set;
  // false when there is no tracker or no such target.
  bool SetTargetSize(std::string_view targetName, Vector2 size);

  // A target came into view, went out of view.
  Event<> OnFound;
  Event<> OnLost;

 private:
  bool _enabled = false;
};

}  // namespace engine
