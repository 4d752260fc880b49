#include "level-compiler/solution_file.h"

#include <algorithm>
#include <cmath>

#include "level-compiler/scene_json.h"

namespace padvinder::level_compiler {

engine::Json SolutionFile::Build(const LevelModel& model) {
  engine::Json steps = engine::Json::array();
  double waited = 0;
  for (const SolutionStep& step : model.Solution) {
    switch (step.What) {
      case SolutionStep::Kind::Tap:
        steps.push_back({{"tap", SceneJson::Vec(step.Position)}});
        break;
      case SolutionStep::Kind::TapObject:
        steps.push_back({{"tapObject", step.Object}, {"at", SceneJson::Vec(step.Position)}});
        break;
      case SolutionStep::Kind::Wait:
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
  const auto frames =
      StartFrames + FramesPerStep * static_cast<int>(model.Solution.size()) + static_cast<int>(std::ceil(waited * 60));
  return {{"level", model.Scene},
          {"frames", frames},
          {"pickups", pickups},
          {"trophy", trophy},
          {"steps", std::move(steps)}};
}

}  // namespace padvinder::level_compiler
