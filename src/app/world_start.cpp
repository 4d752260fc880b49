/*
 * Takes a run's world from its options to its exit code. StartWorld checks the directories, builds
 * the world, attaches the game's components and services and only then loads the first scene, so
 * that the scene finds them in place. FrameLimit turns the frame and second options into one count
 * of steps, and FinishRun closes the world down once the caller has stopped stepping it.
 */
#include "app/world_start.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/ar_kit_setup.h"
#include "app/game_components.h"
#include "app/load_failure_notice.h"
#include "app/online_setup.h"
#include "app/state_dump.h"
#include "app/web_view_setup.h"
#include "online/zorvan_example.h"
#include "platform/files.h"
#include "platform/log.h"

namespace padvinder {

std::unique_ptr<engine::World> StartWorld(const AppOptions& options) {
  if (!engine::Files::IsDirectory(options.ContentDir)) {
    engine::Log::Error("No content directory at " + options.ContentDir.string());
    return nullptr;
  }
  if (!engine::Files::IsRegularFile(options.ContentDir / "build.json")) {
    engine::Log::Error("No build.json (the list of scenes) in the content directory " + options.ContentDir.string());
    return nullptr;
  }
  std::string error;
  if (!engine::Files::EnsureDirectory(options.DataDir, &error)) {
    engine::Log::Error("Data directory unusable: " + error);
    return nullptr;
  }
  auto world = std::make_unique<engine::World>(engine::WorldOptions{options.ContentDir, options.DataDir, options.Seed});
  RegisterGameComponents(*world);
  LoadFailureNotice::Create(*world);
  SetUpArKit(*world, options);
  SetUpOnline(*world, options);
  SetUpWebViews(*world, options);
  // Before the first scene wakes: its menu reads it then.
  ZorvanExample::SetDebugMode(options.Debug);
  if (!options.Level.empty()) {
    world->LoadScene(options.Level);
    if (world->BuildIndexOf(options.Level) < 0) return nullptr;
  } else if (world->BuildList().empty()) {
    engine::Log::Error("No scene to start: " + (options.ContentDir / "build.json").string() + " lists none");
    return nullptr;
  } else {
    world->LoadScene(0);
  }
  return world;
}

std::int64_t FrameLimit(const AppOptions& options) {
  std::int64_t frames = -1;
  if (options.Frames) frames = *options.Frames;
  if (options.Seconds) {
    // Part of a step counts as a whole one, so 120.5 steps become 121. The 1e-9 takes off rounding
    // noise: a quotient of 120.0000000001 stays 120 instead of becoming 121.
    const auto bySeconds = static_cast<std::int64_t>(std::ceil(*options.Seconds / engine::World::HeadlessStep - 1e-9));
    // With both options given the smaller count wins: 100 frames against 120 by seconds gives 100.
    frames = frames < 0 ? bySeconds : std::min(frames, bySeconds);
  }
  return frames;
}

int FinishRun(engine::World& world, const AppOptions& options) {
  // The quit hooks run before the dump is written, so the dump shows the state they leave behind.
  world.ApplicationQuit();
  // The first scene never started (it did not build): the run failed, whatever it showed.
  const bool noScene = world.Time().FrameCount() > 0 && world.ActiveSceneName().empty();
  if (noScene) engine::Log::Error("No scene could start");
  if (options.DumpState.empty()) return noScene ? 1 : 0;
  std::string error;
  if (!engine::Files::WriteAtomic(options.DumpState, StateDump::Write(world).dump(1) + "\n", &error)) {
    engine::Log::Error("Cannot write the state dump: " + error);
    return 1;
  }
  return noScene ? 1 : 0;
}

}  // namespace padvinder
