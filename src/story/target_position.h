#pragma once
// Slides a UI element (its anchored position) towards a target, a fixed fraction of the remaining
// distance per frame, so that every move starts fast and slows down as it arrives. On arrival it
// can tell listeners (by the element's object name) and hide or destroy the element.
//
// Starting a move fetches the element's rectangle, optionally places it at an origin, enables
// this component, activates the object, stores target and action, and passes the same call on
// to every mover in `bounces` (elements that travel together).

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/event.h"
#include "platform/fields.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/sequence.h"
#include "platform/ui/rect_transform.h"

namespace padvinder {

// What happens to the element when it arrives.
enum class TargetReachedAction { Nothing = 0, Disable = 1, Destroy = 2 };

}  // namespace padvinder

namespace engine {
template <>
struct EnumNames<padvinder::TargetReachedAction> {
  static constexpr const char* Names[] = {"Nothing", "Disable", "Destroy"};
};
}  // namespace engine

namespace padvinder {

class TargetPosition : public engine::Component {
 public:
  // Raised on arrival of any mover with SendCallBack on, with the element's object name.
  static inline engine::Event<const std::string&> TargetReached;

  // The fastest a move may go: half the remaining distance per frame at 60 frames per second.
  static constexpr float MaximumLerp = 0.5f;

  // Fraction of the remaining distance covered per frame at 60 frames per second.
  float LerpSpeed = 0.1f;
  // Movers that receive the same SetTarget call, recursively.
  std::vector<TargetPosition*> bounces;
  // Ramp the speed up from 0 at the start of each move.
  bool EasyOut = false;
  // Per-frame fraction by which the ramped speed approaches LerpSpeed.
  float EasyOutLerp = 0.01f;
  // Play the entrance move once when first enabled.
  bool GoToZeroOnStart = false;
  // Hidden (off-screen) and shown anchored positions of the entrance move.
  engine::Vector2 StartOrigin;
  engine::Vector2 TargetPos;
  // Seconds before a delayed move starts.
  float Delay = 0;
  bool SendCallBack = false;
  // With SendCallBack, also logs each arrival.
  bool PrintDone = false;
  // Arrival distance in canvas units.
  float MagnitudeToReach = 0.8f;

  void SetTarget(float target);
  void SetTargetY(float target);
  // A non-zero `origin` first places the element at (origin, 0).
  void SetTarget(engine::Vector2 target, TargetReachedAction targetReachedAction, float origin);
  // An origin of non-zero length first places the element at (origin.x, origin.y).
  void SetTarget(engine::Vector2 target, engine::Vector3 origin, TargetReachedAction targetReachedAction);
  // Moves to `target` and destroys the element there; the bounces are not told.
  void SetTargetAndDestroy(engine::Vector2 target);
  // Waits Delay seconds, then SetTarget(target, action, 0). Not tracked: it fires even if another
  // move started meanwhile.
  void SetTargetDelay(engine::Vector2 target, TargetReachedAction action);
  // Entrance: from StartOrigin to TargetPos, after Delay unless `immediate`.
  void DoStartAnim(bool immediate, TargetReachedAction action);
  // Exit: from TargetPos back to StartOrigin.
  void ReverseStartAnim(TargetReachedAction action);
  void SetLerpSpeed(float lerpSpeed) { LerpSpeed = lerpSpeed; }
  void SetSendCallBack(bool sendCallBack) { SendCallBack = sendCallBack; }

  // No move under way.
  [[nodiscard]] bool Reached() const { return _targetReached; }
  [[nodiscard]] engine::Vector2 Target() const { return _target; }
  [[nodiscard]] TargetReachedAction Action() const { return _targetReachedAction; }

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  // The steps every move starts with, after the optional placing at an origin.
  void BeginMove(engine::Vector2 target, TargetReachedAction action);
  void FetchRect();
  void Place(engine::Vector2 position);
  void Arrive();
  engine::Sequence StartAnim(bool immediate, TargetReachedAction action);
  engine::Sequence DelayedTarget(engine::Vector2 target, TargetReachedAction action);

  TargetReachedAction _targetReachedAction = TargetReachedAction::Nothing;
  bool _targetReached = true;
  engine::Vector2 _target;
  engine::Ref<engine::ui::RectTransform> _RT;
  float _currentLerp = 0;
  float _SpeedMultiplier = 1;
  engine::SequenceHandle _startAnim;
};

}  // namespace padvinder
