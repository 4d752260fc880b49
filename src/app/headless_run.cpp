#include "app/headless_run.h"

#include <cmath>

#include "app/game_components.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/world.h"

namespace padvinder {

int RunHeadless(const AppOptions& options) {
  std::string error;
  if (!engine::Files::EnsureDirectory(options.DataDir, &error)) {
    engine::Log::Error("Data directory unusable: " + error);
    return 1;
  }
  engine::World world({options.ContentDir, options.DataDir, options.Seed});
  RegisterGameComponents(world.Components());
  if (!options.Level.empty()) {
    world.LoadScene(options.Level);
    if (world.BuildIndexOf(options.Level) < 0) return 1;
  } else if (!world.BuildList().empty()) {
    world.LoadScene(0);
  }

  std::int64_t frames = -1;
  if (options.Frames) frames = *options.Frames;
  if (options.Seconds) {
    const auto bySeconds = static_cast<std::int64_t>(std::ceil(*options.Seconds / engine::World::HeadlessStep - 1e-9));
    frames = frames < 0 ? bySeconds : std::min(frames, bySeconds);
  }
  for (std::int64_t i = 0; frames < 0 || i < frames; ++i) world.Step(engine::World::HeadlessStep);
  world.ApplicationQuit();
  return 0;
}

}  // namespace padvinder
