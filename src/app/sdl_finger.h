#pragma once
// The finger of a windowed run: the gestures as real SDL mouse events (the left button), pushed
// into SDL's event queue one frame's worth at a time, where the window's own input source reads
// them as it reads a person's mouse.

#include <deque>
#include <vector>

#include <SDL.h>

#include "app/finger.h"

namespace engine::sdl {
class SdlWindow;
}

namespace padvinder {

class SdlFinger final : public Finger {
 public:
  explicit SdlFinger(const engine::sdl::SdlWindow& window) : _window(window) {}

  void Tap(engine::Vector2 at) override;
  void Drag(engine::Vector2 from, engine::Vector2 to, int frames) override;
  [[nodiscard]] bool Done() const override { return _frames.empty(); }

  // Pushes the events of the coming frame; call before the window's events are read.
  void PushFrame();

 private:
  // A mouse event at a screen point, in the window's mouse units from its top-left corner.
  [[nodiscard]] SDL_Event Mouse(Uint32 type, engine::Vector2 at, bool held) const;
  std::vector<SDL_Event>& NewFrame() { return _frames.emplace_back(); }

  const engine::sdl::SdlWindow& _window;
  std::deque<std::vector<SDL_Event>> _frames;
};

}  // namespace padvinder
