// Reading the touch state: the one place the player input meets the input facility.

#include "level/player_input.h"
#include "platform/input.h"
#include "platform/world.h"

namespace padvinder {

using State = PlayerInput::InputInfo::InputState;
using engine::Vector2;
using engine::Vector3;

// Each call moves the reference point for the next Delta, so a second call in one frame would
// measure from the first call, not from the previous frame.
PlayerInput::InputInfo PlayerInput::GetInputInfo() {
  const engine::Input& input = GetWorld().Service<engine::Input>();
  InputInfo info;
  if (input.TouchCount() == 1) {
    const engine::Touch touch = input.GetTouch(0);
    info.State = touch.Phase == engine::TouchPhase::Began   ? State::Began
                 : touch.Phase == engine::TouchPhase::Ended ? State::Ended
                                                            : State::Current;
    info.Position = {touch.Position.x, touch.Position.y, 0};
    // The stored pointer position predates this touch, so a landing finger reports no movement
    // instead of a jump from the old spot.
    info.Delta = info.State == State::Began ? Vector3::zero : info.Position - _oldPointerPosition;
  } else {
    info.Delta = Vector3::zero - _oldPointerPosition;
  }
  const Vector2 pointer = input.PointerPosition();
  _oldPointerPosition = {pointer.x, pointer.y, 0};
  return info;
}

}  // namespace padvinder
