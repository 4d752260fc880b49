#pragma once
// The running level's help steps, owned by the game controller, which forwards its help
// operations here. Steps complete strictly in list order as the player switches objects, and
// switching an object back undoes its step; the first incomplete step decides where the drone
// shows the way. Without a help asset every operation does nothing.

#include <cstddef>
#include <vector>

#include "characters/help_step.h"
#include "grid/actionable_ids.h"

namespace padvinder {

class HelpSteps;

class LevelHelp {
 public:
  LevelHelp() = default;
  // Copies the asset's steps; their run-time flags are this level's own.
  explicit LevelHelp(const HelpSteps& asset);

  [[nodiscard]] bool HasSteps() const { return !_steps.empty(); }
  [[nodiscard]] std::size_t StepCount() const { return _steps.size(); }
  [[nodiscard]] const std::vector<HelpStep>& Steps() const { return _steps; }
  // Every step incomplete again (the level starts).
  void ClearComplete();

  // The actionable `id` was switched to `state`. True when a step newly became complete (the
  // player made progress).
  bool RefreshHelpSteps(ActionableIds::ID id, bool state);
  // Whether the first step tied to `id` is complete; false when there is none.
  [[nodiscard]] bool CheckHelp(ActionableIds::ID id) const;
  // Logs the steps up to the first incomplete one and, if that one asks for it and the drone is
  // not showing the way already, points the drone's indicator there, switches the step's hint
  // on and announces the solution (CharacterLevelControl::OnShowSolution).
  void CheckPlayerProgress();

 private:
  // Points the drone's indicator at `step`, switches its hint on and announces the solution.
  void SendDrone(const HelpStep& step) const;

  std::vector<HelpStep> _steps;
};

}  // namespace padvinder
