// One frame of a whole level, headless: the game controller, player input, the camera rig, the
// avatar, the drone, the enemies, the beams and the level menu, after play has begun. The level
// is a real one from the content (by default the second Kalambi level: a guard, a caster, a prism
// and a receiver). Goal: under 80 us a frame.

#include <benchmark/benchmark.h>

#include <string>

#include "characters/enemy_ai.h"
#include "game_world.h"
#include "level/game_controller.h"
#include "level_objects/ray_caster.h"

namespace {

void BM_LevelFrame(benchmark::State& state) {
  bench::GameWorld game("padvinder-bench-level");
  if (!game.World) {
    state.SkipWithError(game.Error.c_str());
    return;
  }
  engine::World* world = game.World.get();
  world->LoadScene(bench::LevelToMeasure("02_Kalambi_02"));
  // Past the level file's loading, the intro and the resume delay.
  for (int frame = 0; frame < 600; ++frame) world->StepFrames(1);
  const auto* controller = padvinder::GameController::INSTANCE.Get();
  if (controller == nullptr || !controller->Playing) {
    state.SkipWithError("the level did not start playing");
    return;
  }
  for (auto _ : state) world->StepFrames(1);
  state.counters["enemies"] = static_cast<double>(world->FindObjectsOfType<padvinder::EnemyAI>().size());
  state.counters["beams"] = static_cast<double>(world->FindObjectsOfType<padvinder::RayCaster>().size());
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
