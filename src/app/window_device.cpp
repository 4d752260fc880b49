#include "app/window_device.h"

namespace padvinder {

std::unique_ptr<WindowDevice> WindowDevice::Open(std::unique_ptr<engine::World> world, const AppOptions& options,
                                                 std::string& error) {
  engine::sdl::WindowOptions window;
  window.Width = options.Width;
  window.Height = options.Height;
  window.Fullscreen = options.Fullscreen;
  // The frames advance by the headless step, as fast as they can be drawn.
  window.Vsync = false;
  auto frontEnd = engine::sdl::SdlFrontEnd::Open(*world, window, true, error);
  if (!frontEnd) {
    world.reset();
    SDL_Quit();
    return nullptr;
  }
  return std::make_unique<WindowDevice>(std::move(world), std::move(frontEnd));
}

WindowDevice::WindowDevice(std::unique_ptr<engine::World> world, std::unique_ptr<engine::sdl::SdlFrontEnd> frontEnd)
    : _world(std::move(world)), _frontEnd(std::move(frontEnd)), _finger(_frontEnd->Window()) {}

bool WindowDevice::Frame() {
  _finger.PushFrame();
  if (!_frontEnd->PumpEvents()) return false;
  _world->Step(engine::World::HeadlessStep);
  _frontEnd->Present();
  return true;
}

}  // namespace padvinder
