#pragma once
// The autoplayer's finger on the screen: taps and drags at screen points (pixels from the
// bottom-left corner, y up), given to the game through the input source a person uses. Each
// gesture plays in the frames after the previous one; the frame loop (play_device.h) plays them.

#include "platform/math.h"

namespace padvinder {

class Finger {
 public:
  virtual ~Finger() = default;

  // Down in one frame, up in the next.
  virtual void Tap(engine::Vector2 at) = 0;
  // Down at `from`, `frames` frames of moves in equal steps reaching `to`, up at `to`.
  virtual void Drag(engine::Vector2 from, engine::Vector2 to, int frames) = 0;
  // Every gesture given has been played.
  [[nodiscard]] virtual bool Done() const = 0;
};

}  // namespace padvinder
