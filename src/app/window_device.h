#pragma once
// The play device of a windowed run (play_device.h): the game's window, and a finger that clicks
// in it with SDL mouse events.

#include <memory>
#include <string>

#include "app/play_device.h"
#include "app/sdl_finger.h"
#include "backends/sdl/sdl_front_end.h"
#include "platform/world.h"

namespace padvinder {

// The window a run asks for: its size, full screen, and OpenGL ES when --gles or the environment
// (PADVINDER_GLES=1) says so.
[[nodiscard]] engine::sdl::WindowOptions WindowOptionsOf(const AppOptions& options);

class WindowDevice final : public PlayDevice {
 public:
  // nullptr with the one line to tell the player in `error` when no window opens.
  [[nodiscard]] static std::unique_ptr<WindowDevice> Open(std::unique_ptr<engine::World> world,
                                                          const AppOptions& options, std::string& error);
  WindowDevice(std::unique_ptr<engine::World> world, std::unique_ptr<engine::sdl::SdlFrontEnd> frontEnd);

  [[nodiscard]] engine::World& World() override { return *_world; }
  [[nodiscard]] padvinder::Finger& Finger() override { return _finger; }
  bool Frame() override;

 private:
  // SDL ends after the world, whose sound is SDL's too.
  struct SdlQuit {
    SdlQuit() = default;
    SdlQuit(const SdlQuit&) = delete;
    SdlQuit& operator=(const SdlQuit&) = delete;
    ~SdlQuit() { SDL_Quit(); }
  };

  SdlQuit _sdl;
  std::unique_ptr<engine::World> _world;
  std::unique_ptr<engine::sdl::SdlFrontEnd> _frontEnd;
  SdlFinger _finger;
};

}  // namespace padvinder
