#pragma once
// An input source that plays a script of gestures, for tests and the autoplayer:
//
//   auto& script = world.Service<Input>().SetSource(std::make_unique<ScriptedInput>());
//   script.Tap({640, 360}).Wait(30).Drag({100, 100}, {300, 100}, 10);
//
// Gestures play one after another, each starting in the frame after the previous one ended.
// Frame counts are frames of Input reads. Every gesture uses finger 0 (and 1 for the second
// finger), as a device numbers fingers from 0.

#include <deque>
#include <string>
#include <vector>

#include "platform/input_source.h"
#include "platform/math.h"

namespace engine {

class ScriptedInput : public InputSource {
 public:
  // Down in the first frame, Ended in the next: one frame of Began, one of Ended.
  ScriptedInput& Tap(Vector2 at) { return Hold(at, 1); }
  // Down for `frames` frames (Began, then Stationary), Ended in the frame after.
  ScriptedInput& Hold(Vector2 at, int frames);
  // Down at `from`, then `frames` frames of Moved in equal steps reaching `to`, Ended at `to` in
  // the frame after.
  ScriptedInput& Drag(Vector2 from, Vector2 to, int frames);
  // Fingers 0 and 1 down together for `frames` frames, both Ended in the frame after.
  ScriptedInput& TwoFingers(Vector2 first, Vector2 second, int frames);
  // Down for `frames` frames, then Canceled by the system instead of ending.
  ScriptedInput& Cancel(Vector2 at, int frames);
  // A key (Key::Back is the device's back key), for one frame.
  ScriptedInput& PressKey(Key key);
  ScriptedInput& Type(std::string text);
  // Frames without input.
  ScriptedInput& Wait(int frames);

  // Everything queued has been played.
  [[nodiscard]] bool Done() const { return _frames.empty(); }

  void Poll(std::vector<InputEvent>& events) override;

 private:
  // A frame queued after the others, for its events.
  std::vector<InputEvent>& NewFrame();
  ScriptedInput& Press(const std::vector<Vector2>& fingers, int frames, InputEvent::Kind end);

  std::deque<std::vector<InputEvent>> _frames;
};

}  // namespace engine
