#pragma once
// The autoplayer's finger on the screen: taps and drags at screen points (pixels from the
// bottom-left corner, y up), and typing on the keyboard, given to the game through the input
// source a person uses. Each gesture plays in the frames after the previous one; the frame loop
// (play_device.h) plays them.

#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace padvinder {

class Finger {
 public:
  virtual ~Finger() = default;

  // Down in one frame, up in the next.
  virtual void Tap(engine::Vector2 at) = 0;
  // Down at `from`, `frames` frames of moves in equal steps reaching `to`, up at `to`.
  virtual void Drag(engine::Vector2 from, engine::Vector2 to, int frames) = 0;
  // Types UTF-8 `text` into what has the keyboard, one character a frame.
  virtual void Type(std::string_view text) = 0;
  // Every gesture given has been played.
  [[nodiscard]] virtual bool Done() const = 0;

  // The characters of UTF-8 `text`, each as its bytes (a stray continuation byte goes with the
  // character before it).
  [[nodiscard]] static std::vector<std::string> Characters(std::string_view text);
};

}  // namespace padvinder
