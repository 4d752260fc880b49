#include "app/world_start.h"

#include <algorithm>
#include <cmath>

#include "app/game_components.h"
#include "app/state_dump.h"
#include "platform/files.h"
#include "platform/log.h"

namespace padvinder {

std::unique_ptr<engine::World> StartWorld(const AppOptions& options) {
  std::string error;
  if (!engine::Files::EnsureDirectory(options.DataDir, &error)) {
    engine::Log::Error("Data directory unusable: " + error);
    return nullptr;
  }
  auto world = std::make_unique<engine::World>(engine::WorldOptions{options.ContentDir, options.DataDir, options.Seed});
  RegisterGameComponents(*world);
  if (!options.Level.empty()) {
    world->LoadScene(options.Level);
    if (world->BuildIndexOf(options.Level) < 0) return nullptr;
  } else if (!world->BuildList().empty()) {
    world->LoadScene(0);
  }
  return world;
}

std::int64_t FrameLimit(const AppOptions& options) {
  std::int64_t frames = -1;
  if (options.Frames) frames = *options.Frames;
  if (options.Seconds) {
    const auto bySeconds = static_cast<std::int64_t>(std::ceil(*options.Seconds / engine::World::HeadlessStep - 1e-9));
    frames = frames < 0 ? bySeconds : std::min(frames, bySeconds);
  }
  return frames;
}

int FinishRun(engine::World& world, const AppOptions& options) {
  world.ApplicationQuit();
  if (options.DumpState.empty()) return 0;
  std::string error;
  if (!engine::Files::WriteAtomic(options.DumpState, StateDump::Write(world).dump(1) + "\n", &error)) {
    engine::Log::Error("Cannot write the state dump: " + error);
    return 1;
  }
  return 0;
}

}  // namespace padvinder
