/*
 * Runs the world in a real window one frame at a time for automated play. Open builds the window
 * over a world it is given and hands both to the device, which owns them from then on; each Frame
 * then feeds input, steps the world by the fixed headless step and presents the picture.
 */
#include "app/window_device.h"

#include <cstdlib>
#include <string_view>

namespace padvinder {

engine::sdl::WindowOptions WindowOptionsOf(const AppOptions& options) {
  engine::sdl::WindowOptions window;
  window.Width = options.Width;
  window.Height = options.Height;
  window.Fullscreen = options.Fullscreen;
  const char* gles = std::getenv("PADVINDER_GLES");
  window.Gles = options.Gles || (gles != nullptr && std::string_view(gles) == "1");
  return window;
}

std::unique_ptr<WindowDevice> WindowDevice::Open(std::unique_ptr<engine::World> world, const AppOptions& options,
                                                 std::string& error) {
  engine::sdl::WindowOptions window = WindowOptionsOf(options);
  // The frames advance by the headless step, as fast as they can be drawn.
  window.Vsync = false;
  auto frontEnd = engine::sdl::SdlFrontEnd::Open(*world, window, true, error);
  if (!frontEnd) {
    // No device exists yet to end SDL, so it is done here, and the world goes first because its
    // sound is SDL's.
    world.reset();
    SDL_Quit();
    return nullptr;
  }
  return std::make_unique<WindowDevice>(std::move(world), std::move(frontEnd));
}

WindowDevice::WindowDevice(std::unique_ptr<engine::World> world, std::unique_ptr<engine::sdl::SdlFrontEnd> frontEnd)
    : _world(std::move(world)), _frontEnd(std::move(frontEnd)), _finger(_frontEnd->Window()) {}

bool WindowDevice::Frame() {
  // The finger's events are queued before the pump, so the step of this same frame can already see
  // them.
  _finger.PushFrame();
  if (!_frontEnd->PumpEvents()) return false;
  _world->Step(engine::World::HeadlessStep);
  _frontEnd->Present();
  return true;
}

}  // namespace padvinder
