#pragma once
// What the autoplayer plays on: the world started as `padvinder` starts it, a finger on its
// screen, and the frame loop's one frame. Headless, the finger is the scripted input source and a
// frame is a step of the world; in a window, the finger pushes SDL mouse events, and a frame reads
// the window's events, steps the world and shows the picture. Frames advance by the headless step
// in both, so both runs play alike.

#include <memory>

#include "app/app_options.h"

namespace engine {
class World;
}

namespace padvinder {

class Finger;

class PlayDevice {
 public:
  // Headless or in a window, as the options say; nullptr when the world or the window cannot
  // start (said in the log, or on standard error for the window).
  [[nodiscard]] static std::unique_ptr<PlayDevice> Open(const AppOptions& options);
  virtual ~PlayDevice() = default;

  [[nodiscard]] virtual engine::World& World() = 0;
  [[nodiscard]] virtual padvinder::Finger& Finger() = 0;
  // One frame; false once the window was closed.
  virtual bool Frame() = 0;
};

}  // namespace padvinder
