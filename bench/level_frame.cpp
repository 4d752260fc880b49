// One frame of a whole level, headless: the game controller, player input, the camera rig, the
// avatar, the drone, the enemies, the beams and the level menu, after play has begun. The level
// is a real one from the content (by default the second Kalambi level: a guard, a caster, a prism
// and a receiver). Goal: under 80 us a frame.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/game_components.h"
#include "characters/enemy_ai.h"
#include "level/game_controller.h"
#include "level_objects/ray_caster.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/world.h"

namespace {

std::string LevelToMeasure() {
  const char* level = std::getenv("PADVINDER_BENCH_LEVEL");
  return level != nullptr ? level : "02_Kalambi_02";
}

void BM_LevelFrame(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "padvinder-bench-level";
  std::filesystem::remove_all(data);
  std::string error;
  if (!engine::Files::EnsureDirectory(data, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto world = std::make_unique<engine::World>(engine::WorldOptions{PADVINDER_CONTENT, data, 1});
  padvinder::RegisterGameComponents(*world);
  world->LoadScene(LevelToMeasure());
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
  world.reset();
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
