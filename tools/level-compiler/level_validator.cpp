/*
 * Checks a compiled level by loading its generated file and help steps and playing the solution
 * over them. If either does not read, that is the sole finding, as there is nothing to play.
 * Otherwise findings add up: the walker's own, then pickups and enemies checked against the
 * visited stops, then the spacing of taps, then the state of the help steps after the walk.
 */
#include "level-compiler/level_validator.h"

#include <algorithm>

#include "characters/help_steps.h"
#include "grid/level_container_runtime.h"
#include "grid/level_read_error.h"
#include "level-compiler/enemy_sight.h"
#include "level-compiler/help_file.h"
#include "level-compiler/level_xml.h"
#include "level-compiler/solution_walker.h"
#include "platform/log.h"

namespace padvinder::level_compiler {
namespace {

using engine::Vector3;
using Kind = LevelObject::Kind;

std::string Text(Vector3 v) {
  return LevelXml::Number(v.x) + "," + LevelXml::Number(v.y) + "," + LevelXml::Number(v.z);
}

bool Passed(const std::vector<WalkStop>& visited, Vector3 at) {
  return std::any_of(visited.begin(), visited.end(),
                     [at](const WalkStop& v) { return engine::Vector3KeyEqual{}(v.Position, at); });
}

}  // namespace

std::vector<std::string> LevelValidator::Findings(const LevelModel& model, const std::string& xml) {
  std::vector<std::unique_ptr<GridPoint>> points;
  try {
    // The capture ends with this try block, so it covers the loading alone.
    engine::LogCapture quiet;
    points = LevelContainerRuntime().LoadCustom(xml, true);
  } catch (const LevelReadError& e) {
    return {std::string("the level file does not read: ") + e.what()};
  }
  std::string error;
  const auto help = HelpSteps::Parse(HelpFile::Build(model), "Help/" + model.Scene, &error);
  if (help == nullptr) return {"the help steps do not read: " + error};
  SolutionWalker walker(model, std::move(points), *help);
  WalkReport report = walker.Play();
  // Moves only the findings out; report.Visited is still needed by the loop below.
  std::vector<std::string> findings = std::move(report.Findings);

  for (const LevelObject& object : model.Objects) {
    if ((object.What == Kind::Pickup || object.What == Kind::Trophy) && !Passed(report.Visited, object.Position)) {
      findings.push_back(object.Name + " at " + Text(object.Position) + " is never reached by the solution");
    }
    if (object.What != Kind::Enemy) continue;
    const EnemySight sight(object);
    for (const WalkStop& at : report.Visited) {
      if (!sight.Sees(at.Position)) continue;
      // A stop without a line number is taken as the avatar's start, so the message names no line.
      findings.push_back((at.Line > 0 ? "line " + std::to_string(at.Line) + ": the solution passes "
                                      : std::string("the avatar starts at ")) +
                         Text(at.Position) + ", where " + object.Name + " sees the avatar");
      // One finding per enemy, at the first stop it sees.
      break;
    }
  }
  // A tap during a walk turns the walk towards the new target: the solution waits between taps.
  for (std::size_t i = 0; i + 1 < model.Solution.size(); ++i) {
    const auto tap = [](const SolutionStep& s) {
      return s.What == SolutionStep::Kind::Tap || s.What == SolutionStep::Kind::TapObject;
    };
    if (tap(model.Solution[i]) && tap(model.Solution[i + 1])) {
      findings.push_back("line " + std::to_string(model.Solution[i + 1].Line) +
                         ": a tap right after a tap turns the walk; wait for the avatar first ('idle')");
    }
  }
  // Read from the walker, after Play, since completion is a result of the walk.
  const std::vector<HelpStep>& steps = walker.Help().Steps();
  const auto incomplete = std::find_if(steps.begin(), steps.end(), [](const HelpStep& s) { return !s.Complete; });
  if (incomplete != steps.end()) {
    // The index carries over from the parsed steps, so HelpFile must write one step per model.Help
    // entry, in the same order. Only the first incomplete step is reported.
    const HelpEntry* open = &model.Help[static_cast<std::size_t>(incomplete - steps.begin())];
    findings.push_back("line " + std::to_string(open->Line) + ": help step " + std::to_string(open->Step) + " (" +
                       open->Name +
                       ") is not complete when the solution ends: the steps are out of order, or the "
                       "solution never switches " +
                       ActionableIds::IdName(open->Id));
  }
  return findings;
}

}  // namespace padvinder::level_compiler
