#pragma once
// What a headless and a windowed run share: the world over the content, with the game's
// components and the first scene asked for, and when to stop.

#include <cstdint>
#include <memory>

#include "app/app_options.h"
#include "platform/world.h"

namespace padvinder {

// nullptr (logged) when the content directory or its build.json is missing, no scene is listed,
// the data directory is unusable or the asked-for scene does not exist.
[[nodiscard]] std::unique_ptr<engine::World> StartWorld(const AppOptions& options);
// Frames to run: from --frames and --seconds at the headless step; -1 for no limit.
[[nodiscard]] std::int64_t FrameLimit(const AppOptions& options);
// Ends the run: the application-quit hooks, then the state dump when one was asked for.
// Returns the exit code.
int FinishRun(engine::World& world, const AppOptions& options);

}  // namespace padvinder
