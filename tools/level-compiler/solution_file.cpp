/*
 * Writes a level's solution as JSON for playback: the steps in order, a cap on frames, and the
 * pickups and trophy to expect. Build translates each step and adds up the waits, which CheckWait
 * must pass first, since the total goes into the cap. The pickup count and trophy flag come from
 * the level's objects, not from the steps.
 */
#include "level-compiler/solution_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>

#include "level-compiler/scene_json.h"
#include "level-compiler/source_error.h"

namespace padvinder::level_compiler {
namespace {

void CheckWait(const LevelModel& model, const SolutionStep& step, std::size_t index) {
  // Phrased as the accepted range so that NaN, which fails both comparisons, falls through to the
  // error.
  if (step.Seconds >= 0 && step.Seconds <= SolutionFile::MaxWaitSeconds) return;
  std::ostringstream what;
  // Steps count from 1 in the message, from 0 in the code.
  what << "step " << index + 1 << ": 'wait " << step.Seconds << "': a wait is 0 to " << SolutionFile::MaxWaitSeconds
       << " seconds";
  throw SourceError(model.File, step.Line, what.str());
}

}  // namespace

engine::Json SolutionFile::Build(const LevelModel& model) {
  engine::Json steps = engine::Json::array();
  double waited = 0;
  for (std::size_t i = 0; i < model.Solution.size(); ++i) {
    const SolutionStep& step = model.Solution[i];
    switch (step.What) {
      case SolutionStep::Kind::Tap:
        steps.push_back({{"tap", SceneJson::Vec(step.Position)}});
        break;
      case SolutionStep::Kind::TapObject:
        steps.push_back({{"tapObject", step.Object}, {"at", SceneJson::Vec(step.Position)}});
        break;
      case SolutionStep::Kind::Wait:
        CheckWait(model, step, i);
        steps.push_back({{"wait", step.Seconds}});
        waited += step.Seconds;
        break;
      case SolutionStep::Kind::Idle:
        steps.push_back({{"idle", true}});
        break;
    }
  }
  const auto pickups = std::count_if(model.Objects.begin(), model.Objects.end(),
                                     [](const LevelObject& o) { return o.What == LevelObject::Kind::Pickup; });
  const bool trophy = std::any_of(model.Objects.begin(), model.Objects.end(),
                                  [](const LevelObject& o) { return o.What == LevelObject::Kind::Trophy; });
  // Waits count twice, as a step and by their length at 60 frames a second, rounded up. Three
  // steps with one wait of 1.5 seconds give 1200 + 3 * 720 + 90 = 3450. The 64-bit cast comes
  // before the multiplication, so a long solution does not overflow int.
  const auto frames = StartFrames + FramesPerStep * static_cast<std::int64_t>(model.Solution.size()) +
                      static_cast<std::int64_t>(std::ceil(waited * 60));
  return {{"level", model.Scene},
          {"frames", frames},
          {"pickups", pickups},
          {"trophy", trophy},
          {"steps", std::move(steps)}};
}

}  // namespace padvinder::level_compiler
