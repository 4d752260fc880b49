/*
 * Plays back scripted touches, keys and text as if they came from a device. The builder methods
 * append frames to a queue and return the object for chaining, so gestures follow one another in
 * call order. Poll then hands out one frame per call.
 */
#include "platform/scripted_input.h"

#include <algorithm>

namespace engine {

using Kind = InputEvent::Kind;

ScriptedInput& ScriptedInput::Hold(Vector2 at, int frames) { return Press({at}, frames, Kind::TouchUp); }

ScriptedInput& ScriptedInput::TwoFingers(Vector2 first, Vector2 second, int frames) {
  return Press({first, second}, frames, Kind::TouchUp);
}

ScriptedInput& ScriptedInput::Cancel(Vector2 at, int frames) { return Press({at}, frames, Kind::TouchCancel); }

// At least one frame, so down and end never share a frame. With `frames` 2, three frames are
// added: down, an empty one, end. Finger ids follow the order of the list.
ScriptedInput& ScriptedInput::Press(const std::vector<Vector2>& fingers, int frames, InputEvent::Kind end) {
  frames = std::max(frames, 1);
  const std::size_t first = _frames.size();
  for (int f = 0; f <= frames; ++f) NewFrame();
  for (std::size_t i = 0; i < fingers.size(); ++i) {
    const int id = static_cast<int>(i);
    _frames[first].push_back(InputEvent::Finger(Kind::TouchDown, id, fingers[i]));
    _frames[first + frames].push_back(InputEvent::Finger(end, id, fingers[i]));
  }
  return *this;
}

// With `frames` 4 the moves land at 0.25, 0.5, 0.75 and 1 of the way, six frames in all with down
// and up. The last move already reaches `to`.
ScriptedInput& ScriptedInput::Drag(Vector2 from, Vector2 to, int frames) {
  frames = std::max(frames, 1);
  NewFrame().push_back(InputEvent::Finger(Kind::TouchDown, 0, from));
  for (int f = 1; f <= frames; ++f) {
    const float t = static_cast<float>(f) / static_cast<float>(frames);
    NewFrame().push_back(InputEvent::Finger(Kind::TouchMove, 0, from + (to - from) * t));
  }
  NewFrame().push_back(InputEvent::Finger(Kind::TouchUp, 0, to));
  return *this;
}

ScriptedInput& ScriptedInput::PressKey(Key key) {
  NewFrame().push_back(InputEvent::KeyPress(key));
  return *this;
}

ScriptedInput& ScriptedInput::Type(std::string text) {
  NewFrame().push_back(InputEvent::Typed(std::move(text)));
  return *this;
}

// Zero or less adds nothing.
ScriptedInput& ScriptedInput::Wait(int frames) {
  for (int f = 0; f < frames; ++f) NewFrame();
  return *this;
}

void ScriptedInput::Poll(std::vector<InputEvent>& events) {
  // A finished script adds no events.
  if (_frames.empty()) return;
  for (InputEvent& e : _frames.front()) events.push_back(std::move(e));
  _frames.pop_front();
}

std::vector<InputEvent>& ScriptedInput::NewFrame() { return _frames.emplace_back(); }

}  // namespace engine
