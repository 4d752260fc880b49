#include "app/sdl_finger.h"

#include <algorithm>
#include <cmath>

#include "backends/sdl/sdl_window.h"
#include "platform/log.h"

namespace padvinder {

void SdlFinger::Tap(engine::Vector2 at) {
  NewFrame() = {Mouse(SDL_MOUSEMOTION, at, false), Mouse(SDL_MOUSEBUTTONDOWN, at, true)};
  NewFrame() = {Mouse(SDL_MOUSEBUTTONUP, at, false)};
}

void SdlFinger::Drag(engine::Vector2 from, engine::Vector2 to, int frames) {
  frames = std::max(frames, 1);
  NewFrame() = {Mouse(SDL_MOUSEMOTION, from, false), Mouse(SDL_MOUSEBUTTONDOWN, from, true)};
  for (int f = 1; f <= frames; ++f) {
    const float t = static_cast<float>(f) / static_cast<float>(frames);
    NewFrame() = {Mouse(SDL_MOUSEMOTION, from + (to - from) * t, true)};
  }
  NewFrame() = {Mouse(SDL_MOUSEBUTTONUP, to, false)};
}

void SdlFinger::PushFrame() {
  if (_frames.empty()) return;
  for (SDL_Event& event : _frames.front()) {
    event.common.timestamp = SDL_GetTicks();
    if (SDL_PushEvent(&event) < 0)
      engine::Log::Error(std::string("[Autoplay] SDL refused a mouse event: ") + SDL_GetError());
  }
  _frames.pop_front();
}

SDL_Event SdlFinger::Mouse(Uint32 type, engine::Vector2 at, bool held) const {
  const float scaleX = static_cast<float>(_window.WindowWidth()) / static_cast<float>(_window.DrawableWidth());
  const float scaleY = static_cast<float>(_window.WindowHeight()) / static_cast<float>(_window.DrawableHeight());
  const auto x = static_cast<Sint32>(std::lround(at.x * scaleX));
  const auto y = static_cast<Sint32>(std::lround((static_cast<float>(_window.DrawableHeight()) - at.y) * scaleY));
  SDL_Event event{};
  event.type = type;
  if (type == SDL_MOUSEMOTION) {
    event.motion.which = 0;
    event.motion.state = held ? SDL_BUTTON_LMASK : 0;
    event.motion.x = x;
    event.motion.y = y;
  } else {
    event.button.which = 0;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
  }
  return event;
}

}  // namespace padvinder
