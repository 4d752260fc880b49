/*
 * Starts the world first and then hands its ownership to a headless device or a window, so a world
 * that fails to start ends the attempt before any window opens.
 */
#include "app/play_device.h"

#include <cstdio>

#include "app/headless_device.h"
#include "app/window_device.h"
#include "app/world_start.h"

namespace padvinder {

std::unique_ptr<PlayDevice> PlayDevice::Open(const AppOptions& options) {
  std::unique_ptr<engine::World> world = StartWorld(options);
  if (!world) return nullptr;
  if (options.Headless) return std::make_unique<HeadlessDevice>(std::move(world));
  std::string error;
  std::unique_ptr<WindowDevice> window = WindowDevice::Open(std::move(world), options, error);
  if (!window) std::fprintf(stderr, "%s\n", error.c_str());
  return window;
}

}  // namespace padvinder
