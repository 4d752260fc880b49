/*
 * Starts a world, steps it up to the frame limit and returns the exit code of the finishing step.
 */
#include "app/headless_run.h"

#include "app/world_start.h"

namespace padvinder {

int RunHeadless(const AppOptions& options) {
  const std::unique_ptr<engine::World> world = StartWorld(options);
  if (!world) return 1;
  const std::int64_t frames = FrameLimit(options);
  // A negative limit runs forever; 0 takes no step and goes straight to FinishRun.
  for (std::int64_t i = 0; frames < 0 || i < frames; ++i) world->Step(engine::World::HeadlessStep);
  return FinishRun(*world, options);
}

}  // namespace padvinder
