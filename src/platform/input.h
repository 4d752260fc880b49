#pragma once
// Touch and key input of a world (world.Service<Input>()), read from its InputSource once a frame
// in the Input phase and fixed for the rest of the frame.
//
// A touch has one phase per frame: Began in the frame its finger comes down, then Moved or
// Stationary, then Ended (or Canceled) for one frame, after which it is gone. When the source
// reports more than one change of a finger in a frame (down and up within one frame), the later
// ones are kept for the following frames, so even the shortest tap is seen as Began then Ended.
// Touches are listed in the order their fingers came down.
//
// The primary pointer is the first listed touch; it stays where it was last seen when no finger
// is down. The mouse-like queries treat "any finger down" as the button being held.

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input_source.h"
#include "platform/math.h"

namespace engine {

class World;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int FingerId = -1;
  TouchPhase Phase = TouchPhase::Canceled;
  Vector2 Position;       // screen pixels
  Vector2 DeltaPosition;  // since the previous frame
};

// Pointer axes: the primary pointer's movement this frame in pixels, times 0.1 (the usual mouse
// axis sensitivity).
enum class PointerAxis { MouseX, MouseY };

class Input {
 public:
  explicit Input(World& world);
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Replaces the source; its events are read from the next frame on.
  template <class T>
  T& SetSource(std::unique_ptr<T> source) {
    T& kept = *source;
    _source = std::move(source);
    return kept;
  }

  [[nodiscard]] int TouchCount() const { return static_cast<int>(_touches.size()); }
  // The touch at `index`; out of range, an error is logged and a cancelled touch of finger -1
  // is returned.
  [[nodiscard]] Touch GetTouch(int index) const;
  [[nodiscard]] const std::vector<Touch>& Touches() const { return _touches; }

  [[nodiscard]] Vector2 PointerPosition() const { return _pointer; }
  [[nodiscard]] Vector2 PointerDelta() const { return _pointerDelta; }
  [[nodiscard]] float GetAxis(PointerAxis axis) const;
  // A finger came down this frame while none was down before.
  [[nodiscard]] bool PointerDown() const { return _pointerDown; }
  // Some finger is down (in any phase but Ended and Canceled).
  [[nodiscard]] bool PointerHeld() const { return _pointerHeld; }
  // The last finger left this frame.
  [[nodiscard]] bool PointerUp() const { return _pointerUp; }

  // The key was pressed this frame (Key::Back is the device's back key).
  [[nodiscard]] bool GetKeyDown(Key key) const { return _keys.contains(key); }
  // Text typed this frame, UTF-8.
  [[nodiscard]] const std::string& TypedText() const { return _typed; }

 private:
  void Read();
  void Apply(const InputEvent& event, std::set<int>& changed, std::vector<InputEvent>& later);
  [[nodiscard]] Touch* Find(int fingerId);

  World& _world;
  std::unique_ptr<InputSource> _source;
  std::vector<Touch> _touches;
  std::vector<InputEvent> _backlog;
  std::vector<InputEvent> _events;
  Vector2 _pointer;
  Vector2 _pointerDelta;
  bool _pointerDown = false;
  bool _pointerHeld = false;
  bool _pointerUp = false;
  std::set<Key> _keys;
  std::string _typed;
  int _hook = 0;
};

}  // namespace engine
