#pragma once
// The finger of a windowed run: the gestures as real SDL mouse events (the left button) and, for
// typing, a key press with its text input event per character, pushed into SDL's event queue one
// frame's worth at a time, where the window's own input source reads them as it reads a
// person's mouse and keyboard.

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
  void Type(std::string_view text) override;
  [[nodiscard]] bool Done() const override { return _frames.empty(); }

  // Pushes the events of the coming frame; call before the window's events are read.
  void PushFrame();

 private:
  // A mouse event at a screen point, in the window's mouse units from its top-left corner.
  [[nodiscard]] SDL_Event Mouse(Uint32 type, engine::Vector2 at, bool held) const;
  // The key down or up of a character's key (its keycode where it is one byte), and its text.
  [[nodiscard]] static SDL_Event Key(Uint32 type, const std::string& character);
  [[nodiscard]] static SDL_Event Text(const std::string& character);
  std::vector<SDL_Event>& NewFrame() { return _frames.emplace_back(); }

  const engine::sdl::SdlWindow& _window;
  std::deque<std::vector<SDL_Event>> _frames;
};

}  // namespace padvinder
