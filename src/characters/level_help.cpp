/*
 * Tracks how far the player has got through a level's solution and sends the drone to show the
 * next move. RefreshHelpSteps sets and clears the Complete flags as objects are switched;
 * CheckPlayerProgress reads them to find the first incomplete step and passes it to SendDrone if
 * that step wants help.
 */
#include "characters/level_help.h"

#include <algorithm>
#include <string>

#include "agents/indicator_control.h"
#include "agents/player_agent.h"
#include "characters/character_level_control.h"
#include "characters/drone_agent.h"
#include "characters/help_steps.h"
#include "grid/helper.h"
#include "grid/nav_manager.h"
#include "platform/log.h"

namespace padvinder {

LevelHelp::LevelHelp(const HelpSteps& asset) : _steps(asset.Steps) {}

void LevelHelp::ClearComplete() {
  for (HelpStep& step : _steps) step.Complete = false;
}

bool LevelHelp::RefreshHelpSteps(ActionableIds::ID id, bool state) {
  bool progressed = false;
  for (auto it = _steps.begin(); it != _steps.end(); ++it) {
    HelpStep& step = *it;
    if (step.Id != id) continue;
    // Undoing ignores the order: later steps keep their flags, but none of them can newly complete
    // until this one is done again.
    if (state != step.Enabled) {
      step.Complete = false;
      engine::Log::Info("Step : " + std::to_string(step.Step) + " Un Completed");
      continue;
    }
    // Steps complete strictly in list order.
    if (!std::all_of(_steps.begin(), it, [](const HelpStep& s) { return s.Complete; })) break;
    // Only a step that was incomplete counts as progress, so switching an object to the same state
    // twice returns true the first time at most.
    progressed = progressed || !step.Complete;
    step.Complete = true;
    engine::Log::Info("Step : " + std::to_string(step.Step) + " Completed");
  }
  return progressed;
}

bool LevelHelp::CheckHelp(ActionableIds::ID id) const {
  const auto it = std::find_if(_steps.begin(), _steps.end(), [id](const HelpStep& s) { return s.Id == id; });
  return it != _steps.end() && it->Complete;
}

void LevelHelp::CheckPlayerProgress() {
  for (const HelpStep& step : _steps) {
    if (step.Complete) {
      engine::Log::Info("Step " + std::to_string(step.Step) + " complete");
      continue;
    }
    engine::Log::Info("Step " + std::to_string(step.Step) + " NOT complete");
    if (step.SendHelp) {
      engine::Log::Info("Send drone to  " + Helper::VectorText(step.Position));
      const DroneAgent* drone = DroneAgent::INSTANCE.Get();
      // With no drone in the level the help still goes out: SendDrone then skips the indicator but
      // handles the hint and the announcement.
      if (drone == nullptr || !drone->IsShowingPath()) SendDrone(step);
    }
    return;
  }
}

void LevelHelp::SendDrone(const HelpStep& step) const {
  // Switching the hint may refresh the steps; the announcement uses this copy.
  const engine::Vector3 position = step.Position;
  const ActionableIds::ID hint = step.HelpID;
  if (DroneAgent* drone = DroneAgent::INSTANCE.Get()) {
    if (auto* indicator = drone->GetComponent<IndicatorControl>()) {
      const NavManager* nav = NavManager::INSTANCE.Get();
      indicator->SetTarget(nav != nullptr ? nav->GetWorldGridPointPosition(position) : position);
      indicator->ShownIndicator(true);
    }
  }
  if (PlayerAgent* avatar = PlayerAgent::INSTANCE.Get(); avatar != nullptr && hint != ActionableIds::ID{}) {
    avatar->TriggerActionable(hint, false);
  }
  CharacterLevelControl::OnShowSolution.Raise(position);
}

}  // namespace padvinder
