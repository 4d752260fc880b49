#pragma once
// Plays a level's solution on the game's grid without the scene: each tap asks the game's
// navigator for a path over the level file's points, and the game's avatar decides by its own
// rules where a walk ends and acts (a trigger or pad on the way, asking the level manager what is
// registered and the game's help steps what is done). The actions' results are the walker's:
// teleports, jumps and boosts move the avatar on; platforms carry it; levers switch doors and
// platforms; points follow the objects they belong to; beams from light casters, turned by
// prisms and stopped by stones, light receivers, which switch their bridges.
// The walker's world is the running level (the game's level controller, level manager and
// navigator instances) only while it is built and played; the instances there were before come back
// after each.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "characters/level_help.h"
#include "grid/grid_point.h"
#include "level-compiler/level_model.h"
#include "platform/math.h"

namespace engine {
class World;
}

namespace padvinder {
class AgentLevelControl;
class HelpSteps;
class LevelManager;
class NavManager;
class PlayerAgent;
}  // namespace padvinder

namespace padvinder::level_compiler {

struct WalkStop {
  engine::Vector3 Position;
  // The source line of the tap that brought the avatar there; 0 for the start.
  int Line = 0;
};

struct WalkReport {
  bool ReachedEnd = false;
  // Every grid position the avatar stood on or passed, in order.
  std::vector<WalkStop> Visited;
  std::vector<std::string> Findings;
};

class SolutionWalker {
 public:
  // `points` are the level file's points and `help` its help steps, as the game reads them; the
  // steps' progress is kept by the game's own help.
  SolutionWalker(const LevelModel& model, std::vector<std::unique_ptr<GridPoint>> points, const HelpSteps& help);
  ~SolutionWalker();
  SolutionWalker(const SolutionWalker&) = delete;
  SolutionWalker& operator=(const SolutionWalker&) = delete;

  [[nodiscard]] WalkReport Play();
  [[nodiscard]] const LevelHelp& Help() const { return _help; }

 private:
  void Tap(const SolutionStep& step, std::size_t index);
  // Arriving on a point where the avatar's own rules chain an action (Agent::CheckChainAction):
  // the action.
  void Act(const GridPoint& point, int depth);
  void Arrive(engine::Vector3 position);
  void SteppedOnTrigger(ID mask);
  // Whether the dialogue chain that `bit` opens ends the level when its last panel closes.
  [[nodiscard]] bool ChainEndsLevel(ID bit) const;
  void Switch(ID bit);
  void SwitchDoors(ID bit);
  void SwitchPlatforms(ID bit);
  void SetCells(const LevelObject& object, bool enabled);
  // The receivers the casters' beams reach now.
  [[nodiscard]] std::set<std::string> LitReceivers() const;
  void UpdateLight();
  [[nodiscard]] std::vector<const LevelObject*> Registered(ID bit) const;
  [[nodiscard]] GridPoint* PointAt(engine::Vector3 position) const;

  const LevelModel& _model;
  std::unique_ptr<engine::World> _world;
  LevelManager* _manager = nullptr;
  NavManager* _nav = nullptr;
  AgentLevelControl* _control = nullptr;
  PlayerAgent* _avatar = nullptr;
  LevelHelp _help;
  std::map<std::string, bool> _states;
  std::set<std::string> _lit;
  engine::Vector3 _position;
  // The tap being played: its source line, and its name in findings ("line 12: tap 3").
  int _line = 0;
  std::string _tap;
  WalkReport _report;
};

}  // namespace padvinder::level_compiler
