#pragma once
// One step of a level's solution: switching the actionable `Id` to `Enabled` completes it, and
// while it is the first incomplete step the drone may be sent to `Position` to show the way.

#include <string>

#include "grid/actionable_ids.h"
#include "platform/json.h"
#include "platform/math.h"

namespace padvinder {

struct HelpStep {
  // A label for whoever edits the level.
  std::string Name;
  // The step's number in log lines.
  int Step = 0;
  // Where the drone goes and the indicator points (grid position).
  engine::Vector3 Position;
  // The actionable whose switching completes or undoes the step.
  ActionableIds::ID Id{};
  // The state it must reach (true = switched on).
  bool Enabled = true;
  // Whether the drone is sent for this step.
  bool SendHelp = false;
  // A hint object switched on when the drone is sent; zero for none.
  ActionableIds::ID HelpID{};
  // Run-time only: cleared when the level starts, never saved.
  bool Complete = false;

  // One step of a help asset (format in help_steps.h); throws std::invalid_argument naming the
  // offending key.
  [[nodiscard]] static HelpStep FromJson(const engine::Json& json);
};

}  // namespace padvinder
