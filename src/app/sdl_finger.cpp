/*
 * Turns gestures into batches of SDL events, one batch for each coming frame. Tap, Drag and Type
 * only append batches; PushFrame sends the front one to SDL and drops it. Gestures queued in a row
 * therefore play one after another, and Done turns true once the last batch is pushed.
 */
#include "app/sdl_finger.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "backends/sdl/sdl_window.h"
#include "platform/log.h"

namespace padvinder {

void SdlFinger::Tap(engine::Vector2 at) {
  // Press and release go into separate frames, so the button is down for a frame instead of
  // changing twice within one.
  NewFrame() = {Mouse(SDL_MOUSEMOTION, at, false), Mouse(SDL_MOUSEBUTTONDOWN, at, true)};
  NewFrame() = {Mouse(SDL_MOUSEBUTTONUP, at, false)};
}

void SdlFinger::Drag(engine::Vector2 from, engine::Vector2 to, int frames) {
  // Guarantees one move and keeps the division below from dividing by zero. With 4 frames, t runs
  // 0.25, 0.5, 0.75, 1, so the last move lands on `to`, and the drag fills 6 batches with its
  // press and release.
  frames = std::max(frames, 1);
  NewFrame() = {Mouse(SDL_MOUSEMOTION, from, false), Mouse(SDL_MOUSEBUTTONDOWN, from, true)};
  for (int f = 1; f <= frames; ++f) {
    const float t = static_cast<float>(f) / static_cast<float>(frames);
    NewFrame() = {Mouse(SDL_MOUSEMOTION, from + (to - from) * t, true)};
  }
  NewFrame() = {Mouse(SDL_MOUSEBUTTONUP, to, false)};
}

void SdlFinger::Type(std::string_view text) {
  for (const std::string& character : Characters(text)) {
    NewFrame() = {Key(SDL_KEYDOWN, character), Text(character), Key(SDL_KEYUP, character)};
  }
}

void SdlFinger::PushFrame() {
  if (_frames.empty()) return;
  for (SDL_Event& event : _frames.front()) {
    event.common.timestamp = SDL_GetTicks();
    if (SDL_PushEvent(&event) < 0)
      engine::Log::Error(std::string("[Autoplay] SDL refused an input event: ") + SDL_GetError());
  }
  _frames.pop_front();
}

SDL_Event SdlFinger::Mouse(Uint32 type, engine::Vector2 at, bool held) const {
  // Points count drawable pixels upwards from the bottom, SDL's mouse counts window units
  // downwards from the top. With a 1600x1200 drawable in an 800x600 window, (400, 900) becomes
  // (200, 150).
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

SDL_Event SdlFinger::Key(Uint32 type, const std::string& character) {
  SDL_Event event{};
  event.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  // `character` must not be empty. SDL names letter keys by their lower case, so "A" gives the
  // keycode of "a"; a multi-byte character has no keycode here and its content travels in the text
  // event.
  const auto byte = static_cast<unsigned char>(character.front());
  event.key.keysym.sym =
      character.size() == 1 && byte < 0x80U ? static_cast<SDL_Keycode>(std::tolower(byte)) : SDLK_UNKNOWN;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(event.key.keysym.sym);
  return event;
}

SDL_Event SdlFinger::Text(const std::string& character) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  character.copy(event.text.text, sizeof(event.text.text) - 1);
  return event;
}

}  // namespace padvinder
