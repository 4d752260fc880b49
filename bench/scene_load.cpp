// A level scene loaded as a tap on its pad in the area selection loads it: from the scene load
// (after the selection's own wait) to the frame in which the level file is read and the grid is
// built (LevelManager's OnDone), headless. The frames stepped meanwhile include the level
// manager's 0.5 s of game time before it reads the file (about 30 frames of the scene's own
// updates, a few milliseconds); the scene's parse, its templates, its components' wake-up and the
// grid build are the rest. The level is the heaviest of the content by default (the largest
// scene file), another by PADVINDER_BENCH_LEVEL. Goal: under 100 ms.

#include <benchmark/benchmark.h>

#include <string>

#include "game_world.h"
#include "grid/level_manager.h"

namespace {

// The area selection of the level's world, where its pad is tapped.
std::string AreaOf(const std::string& level) {
  const std::string world = level.substr(3, level.find('_', 3) - 3);
  return "08_AreaSelect_" + world;
}

void BM_SceneLoad(benchmark::State& state) {
  bench::GameWorld game("padvinder-bench-scene-load");
  if (!game.World) {
    state.SkipWithError(game.Error.c_str());
    return;
  }
  engine::World* world = game.World.get();
  bool done = false;
  padvinder::LevelManager::OnDone.Subscribe([&done] { done = true; });
  const std::string level = bench::LevelToMeasure("03_Tisti_06");
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    world->LoadScene(AreaOf(level));
    world->StepFrames(2);
    done = false;
    state.ResumeTiming();
    world->LoadScene(level);
    for (frames = 0; !done && frames < 600; ++frames) world->StepFrames(1);
    if (!done) {
      state.SkipWithError("the level's grid was never built");
      break;
    }
  }
  state.counters["frames"] = frames;
  padvinder::LevelManager::OnDone.Clear();
}
BENCHMARK(BM_SceneLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
