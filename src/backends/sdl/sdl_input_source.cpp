/*
 * Turns SDL events into the engine's input events. Handle sorts each by type and queues what it
 * makes in `_pending`, in order of arrival, until Poll takes the queue. Mouse and touch-screen
 * fingers draw ids from one pool, so no two held at once share an id. SetSizes has to follow each
 * resize, because positions are converted when an event is handled, not when it is polled.
 */
#include "backends/sdl/sdl_input_source.h"

#include <SDL.h>

namespace engine::sdl {

// Sizes below 1 count as 1, which keeps the divisions defined. A window 1280 wide with a drawable
// 2560 wide gives a scale of 2.
void SdlInputSource::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
  _drawableWidth = static_cast<float>(drawableWidth > 0 ? drawableWidth : 1);
  _drawableHeight = static_cast<float>(drawableHeight > 0 ? drawableHeight : 1);
  _scaleX = _drawableWidth / static_cast<float>(windowWidth > 0 ? windowWidth : 1);
  _scaleY = _drawableHeight / static_cast<float>(windowHeight > 0 ? windowHeight : 1);
}

bool SdlInputSource::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
      return HandleMouse(event);
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      return HandleFinger(event);
    case SDL_KEYDOWN:
      return HandleKey(event);
    case SDL_TEXTINPUT:
      _pending.push_back(InputEvent::Typed(event.text.text));
      return true;
    case SDL_WINDOWEVENT:
      if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
      // The release may go to another window once the focus is gone, which would leave a finger
      // down for good. True is returned even if no finger was down and nothing was queued.
      CancelAll();
      return true;
    default:
      return false;
  }
}

// Appends to what the caller already has and hands out each event once.
void SdlInputSource::Poll(std::vector<InputEvent>& events) {
  events.insert(events.end(), _pending.begin(), _pending.end());
  _pending.clear();
}

// With the mouse on 0 and a finger on 1 the next gets 2; once the mouse is released, the next gets
// 0 again. The loop ends because only finitely many ids are held.
int SdlInputSource::FreeFinger() const {
  for (int id = 0;; ++id) {
    bool taken = _mouseFinger == id;
    for (const auto& [key, finger] : _fingers) taken = taken || finger == id;
    if (!taken) return id;
  }
}

// SDL counts y down from the top. With a drawable 1440 high and a scale of 2, y = 180 becomes 1440
// - 360 = 1080.
Vector2 SdlInputSource::FromWindow(float x, float y) const { return {x * _scaleX, _drawableHeight - y * _scaleY}; }

// SDL gives touches as fractions of the window, so the window's size is not needed: y = 0.25 of
// 1080 pixels becomes 810.
Vector2 SdlInputSource::FromNormalized(float x, float y) const {
  return {x * _drawableWidth, (1.0f - y) * _drawableHeight};
}

// `which` lies at the same place in SDL's motion and button events, so one test serves both.
bool SdlInputSource::HandleMouse(const SDL_Event& event) {
  using Kind = InputEvent::Kind;
  // Mouse events that SDL made from a touch would count the finger twice.
  if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
  if (event.type == SDL_MOUSEMOTION) {
    // Moving with no button held is hovering, which a touch cannot do.
    if (!_mouseFinger) return false;
    const Vector2 at = FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
    _pending.push_back(InputEvent::Finger(Kind::TouchMove, *_mouseFinger, at));
    return true;
  }
  if (event.button.button != SDL_BUTTON_LEFT) return false;
  const Vector2 at = FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
  if (event.type == SDL_MOUSEBUTTONDOWN) {
    if (_mouseFinger) return false;
    _mouseFinger = FreeFinger();
    _pending.push_back(InputEvent::Finger(Kind::TouchDown, *_mouseFinger, at));
    return true;
  }
  // The press may have been cancelled by a loss of focus; its release then has nothing to end.
  if (!_mouseFinger) return false;
  _pending.push_back(InputEvent::Finger(Kind::TouchUp, *_mouseFinger, at));
  _mouseFinger.reset();
  return true;
}

bool SdlInputSource::HandleFinger(const SDL_Event& event) {
  using Kind = InputEvent::Kind;
  // Finger ids may repeat between devices, so the device is part of the key.
  const std::pair<long long, long long> key{event.tfinger.touchId, event.tfinger.fingerId};
  const Vector2 at = FromNormalized(event.tfinger.x, event.tfinger.y);
  const auto it = _fingers.find(key);
  if (event.type == SDL_FINGERDOWN) {
    if (it != _fingers.end()) return false;
    const int id = FreeFinger();
    _fingers.emplace(key, id);
    _pending.push_back(InputEvent::Finger(Kind::TouchDown, id, at));
    return true;
  }
  // Moves and releases of a finger not known to be down, such as one cancelled earlier, are
  // dropped until it is pressed anew.
  if (it == _fingers.end()) return false;
  const int id = it->second;
  if (event.type == SDL_FINGERUP) {
    // `id` was copied out first, as erasing invalidates `it`. From here the id is free for the
    // next finger.
    _fingers.erase(it);
    _pending.push_back(InputEvent::Finger(Kind::TouchUp, id, at));
  } else {
    _pending.push_back(InputEvent::Finger(Kind::TouchMove, id, at));
  }
  return true;
}

bool SdlInputSource::HandleKey(const SDL_Event& event) {
  const SDL_Keycode key = event.key.keysym.sym;
  // Held keys repeat only where repeating means something: deleting text.
  if (key == SDLK_BACKSPACE) {
    _pending.push_back(InputEvent::KeyPress(Key::Backspace));
    return true;
  }
  if (event.key.repeat != 0) return false;
  if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
    _pending.push_back(InputEvent::KeyPress(Key::Back));
  } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
    _pending.push_back(InputEvent::KeyPress(Key::Return));
  } else {
    // Characters arrive separately, as SDL_TEXTINPUT.
    return false;
  }
  return true;
}

// Cancels carry no real position. Forgetting the fingers makes their later moves and releases fall
// away.
void SdlInputSource::CancelAll() {
  using Kind = InputEvent::Kind;
  if (_mouseFinger) _pending.push_back(InputEvent::Finger(Kind::TouchCancel, *_mouseFinger, {}));
  for (const auto& [key, id] : _fingers) _pending.push_back(InputEvent::Finger(Kind::TouchCancel, id, {}));
  _mouseFinger.reset();
  _fingers.clear();
}

}  // namespace engine::sdl
