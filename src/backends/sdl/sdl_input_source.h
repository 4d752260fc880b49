#pragma once
// Touches and keys from SDL events. The mouse is one touch (left button down: began, drag:
// moved, up: ended); real touch-screen fingers are touches of their own. Fingers get the lowest
// free id, as on a phone. Escape and the device's back key are Key::Back. Points come out in
// drawable pixels from the bottom-left corner.

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/input_source.h"

union SDL_Event;

namespace engine::sdl {

class SdlInputSource final : public InputSource {
 public:
  // The window's size in mouse units and its drawable size in pixels.
  void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
  // Keeps the event when it is input; false for anything else.
  bool Handle(const SDL_Event& event);
  void Poll(std::vector<InputEvent>& events) override;

 private:
  [[nodiscard]] int FreeFinger() const;
  [[nodiscard]] Vector2 FromWindow(float x, float y) const;
  [[nodiscard]] Vector2 FromNormalized(float x, float y) const;
  bool HandleMouse(const SDL_Event& event);
  bool HandleFinger(const SDL_Event& event);
  bool HandleKey(const SDL_Event& event);
  // Every finger down is cancelled (the window lost the focus).
  void CancelAll();

  std::vector<InputEvent> _pending;
  std::optional<int> _mouseFinger;
  std::map<std::pair<long long, long long>, int> _fingers;  // (device, finger) -> id
  float _scaleX = 1, _scaleY = 1;
  float _drawableWidth = 1, _drawableHeight = 1;
};

}  // namespace engine::sdl
