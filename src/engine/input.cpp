/*
 * Turns polled input events into the touches, keys, text and pointer of one frame. Read runs as a
 * frame hook from construction until destruction: it ages the touches, passes the kept and then
 * the new events through Apply, and derives the pointer from the first touch.
 */
#include "platform/input.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/world.h"

namespace engine {
namespace {

bool Over(const Touch& t) { return t.Phase == TouchPhase::Ended || t.Phase == TouchPhase::Canceled; }

}  // namespace

Input::Input(World& world) : _world(world) {
  _hook = world.AddFrameHook(FramePhase::Input, [this] { Read(); });
}

Input::~Input() { _world.RemoveFrameHook(_hook); }

// An index out of range is logged and yields a default Touch.
Touch Input::GetTouch(int index) const {
  if (index < 0 || index >= TouchCount()) {
    Log::Error("Input: no touch " + std::to_string(index) + " of " + std::to_string(TouchCount()));
    return {};
  }
  return _touches[index];
}

float Input::GetAxis(PointerAxis axis) const {
  constexpr float Sensitivity = 0.1f;
  return (axis == PointerAxis::MouseX ? _pointerDelta.x : _pointerDelta.y) * Sensitivity;
}

void Input::Read() {
  const bool heldBefore = _pointerHeld;
  // A finished touch stays in the list for the one frame that reports its end and is dropped at
  // the start of the next.
  std::erase_if(_touches, Over);
  for (Touch& t : _touches) {
    t.Phase = TouchPhase::Stationary;
    t.DeltaPosition = {};
  }
  _keys.clear();
  _typed.clear();
  // Changes kept from earlier frames come before the new ones.
  _events.swap(_backlog);
  _backlog.clear();
  if (_source) _source->Poll(_events);
  std::set<int> changed;
  for (const InputEvent& e : _events) Apply(e, changed, _backlog);
  _events.clear();

  // Without touches the delta is zero, but `_pointer` keeps its last position.
  _pointerDelta = {};
  if (!_touches.empty()) {
    _pointer = _touches.front().Position;
    _pointerDelta = _touches.front().DeltaPosition;
  }
  _pointerHeld = std::any_of(_touches.begin(), _touches.end(), [](const Touch& t) { return !Over(t); });
  _pointerDown = !heldBefore && _pointerHeld;
  _pointerUp = heldBefore && !_pointerHeld;
}

void Input::Apply(const InputEvent& e, std::set<int>& changed, std::vector<InputEvent>& later) {
  using Kind = InputEvent::Kind;
  if (e.Type == Kind::KeyDown) {
    _keys.insert(e.KeyCode);
    return;
  }
  if (e.Type == Kind::Text) {
    _typed += e.Text;
    return;
  }
  // One change of phase per finger and frame; the rest waits, in order.
  if (changed.contains(e.FingerId)) {
    // If down, move and up arrive in one poll, the first frame shows Began and the other two wait.
    // The next frame applies the move and then the up, ending the touch, so even a quick tap is
    // held for one frame.
    later.push_back(e);
    return;
  }
  Touch* t = Find(e.FingerId);
  if (e.Type == Kind::TouchDown) {
    if (t != nullptr) return;  // already down: the source repeated itself
    _touches.push_back({e.FingerId, TouchPhase::Began, e.Position, {}});
    changed.insert(e.FingerId);
    return;
  }
  if (t == nullptr) return;
  if (e.Type == Kind::TouchCancel) {
    t->Phase = TouchPhase::Canceled;
    changed.insert(e.FingerId);
    return;
  }
  // Adds up over the frame: moves from 10 to 12 to 15 give a delta of 5. Moves do not enter
  // `changed`, so several of them and a final up fit into one frame.
  t->DeltaPosition += e.Position - t->Position;
  t->Position = e.Position;
  if (e.Type == Kind::TouchUp) {
    t->Phase = TouchPhase::Ended;
    changed.insert(e.FingerId);
  } else if (!(t->DeltaPosition == Vector2::zero)) {
    t->Phase = TouchPhase::Moved;
  }
}

Touch* Input::Find(int fingerId) {
  for (Touch& t : _touches) {
    if (t.FingerId == fingerId) return &t;
  }
  return nullptr;
}

}  // namespace engine
