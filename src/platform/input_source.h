#pragma once
// Where touches and keys come from: the windowed front end's device, or a script (scripted_input.h).
// The Input facility polls its source once a frame and works out the touch phases itself.
//
// Screen points are in pixels with the origin at the bottom-left corner, y up, as the cameras'
// screen points are.

#include <string>
#include <vector>

#include "platform/math.h"

namespace engine {

enum class Key { Back, Backspace, Return };

struct InputEvent {
  enum class Kind { TouchDown, TouchMove, TouchUp, TouchCancel, KeyDown, Text };

  Kind Type = Kind::TouchDown;
  int FingerId = 0;
  Vector2 Position;
  engine::Key KeyCode = engine::Key::Back;
  std::string Text;  // UTF-8, for Kind::Text

  static InputEvent Finger(Kind kind, int fingerId, Vector2 position) { return {kind, fingerId, position, {}, {}}; }
  static InputEvent KeyPress(engine::Key key) { return {Kind::KeyDown, 0, {}, key, {}}; }
  static InputEvent Typed(std::string text) { return {Kind::Text, 0, {}, engine::Key::Back, std::move(text)}; }
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Appends, in the order they happened, the events since the previous call.
  virtual void Poll(std::vector<InputEvent>& events) = 0;
};

}  // namespace engine
