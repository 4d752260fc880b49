/*
 * Moves a UI element by closing part of the gap to its target in each Update, and runs the arrival
 * steps once the gap is small enough. Moves start through BeginMove, which stores target and
 * action and clears _targetReached; Update then works until Arrive sets that flag and switches the
 * component off. The entrance and delayed moves are sequences that end in SetTarget.
 */
#include "story/target_position.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/world.h"

namespace padvinder {

void TargetPosition::Fields(engine::FieldVisitor& f) {
  f("LerpSpeed", LerpSpeed);
  f("bounces", bounces);
  f("EasyOut", EasyOut);
  f("EasyOutLerp", EasyOutLerp);
  f("GoToZeroOnStart", GoToZeroOnStart);
  f("StartOrigin", StartOrigin);
  f("TargetPos", TargetPos);
  f("Delay", Delay);
  f("SendCallBack", SendCallBack);
  f("PrintDone", PrintDone);
  f("MagnitudeToReach", MagnitudeToReach);
}

void TargetPosition::OnEnable() {
  _SpeedMultiplier = 1;
  if (!GoToZeroOnStart) return;
  // Cleared first, so that the entrance plays once and a later enable leaves the element where it
  // is.
  GoToZeroOnStart = false;
  Place(StartOrigin);
  _startAnim.Stop();
  _startAnim = StartSequence(StartAnim(false, TargetReachedAction::Nothing));
}

void TargetPosition::Update() {
  if (_targetReached || !_RT) return;
  float speed = LerpSpeed;
  if (EasyOut) {
    _currentLerp += (LerpSpeed - _currentLerp) * engine::Mathf::Clamp01(EasyOutLerp);
    speed = _currentLerp;
  }
  speed = engine::Mathf::Clamp(speed, 0.0f, MaximumLerp);
  // At 60 frames per second, speed 0.1 closes a tenth of the gap; at 30 it closes a fifth. The
  // clamp keeps a long frame from overshooting the target.
  const float fraction = engine::Mathf::Clamp01(GetWorld().Time().DeltaTime() * (speed * _SpeedMultiplier * 60.0f));
  engine::Vector2& position = _RT->AnchoredPosition;
  position += (_target - position) * fraction;
  // A fraction below 1 never closes the gap fully, so arrival is a distance: from 100 units at 0.1
  // per frame, 0.8 is reached after 46 frames.
  if (engine::Vector2::Distance(position, _target) <= MagnitudeToReach) Arrive();
}

void TargetPosition::Arrive() {
  _targetReached = true;
  if (SendCallBack) {
    if (PrintDone) engine::Log::Info("end reached");
    TargetReached.Raise(GetGameObject().Name());
  }
  SetEnabled(false);
  switch (_targetReachedAction) {
    case TargetReachedAction::Destroy:
      GetWorld().Destroy(&GetGameObject());
      break;
    case TargetReachedAction::Disable:
      GetGameObject().SetActive(false);
      break;
    case TargetReachedAction::Nothing:
      break;
  }
}

void TargetPosition::SetTarget(float target) { SetTarget({target, 0}, TargetReachedAction::Nothing, 0); }

void TargetPosition::SetTargetY(float target) { SetTarget({0, target}, TargetReachedAction::Nothing, 0); }

void TargetPosition::SetTarget(engine::Vector2 target, TargetReachedAction targetReachedAction, float origin) {
  FetchRect();
  // An origin of 0 leaves the element where it is, which DelayedTarget and ReverseStartAnim rely
  // on.
  if (origin != 0) Place({origin, 0});
  BeginMove(target, targetReachedAction);
  // The links between movers must not form a loop: each one passes the call on without checking
  // who already had it.
  for (TargetPosition* bounce : bounces) {
    if (bounce != nullptr) bounce->SetTarget(target, targetReachedAction, origin);
  }
  if (EasyOut) _currentLerp = 0;
}

void TargetPosition::SetTarget(engine::Vector2 target, engine::Vector3 origin,
                               TargetReachedAction targetReachedAction) {
  FetchRect();
  if (origin.Magnitude() > 0) Place({origin.x, origin.y});
  BeginMove(target, targetReachedAction);
  for (TargetPosition* bounce : bounces) {
    if (bounce != nullptr) bounce->SetTarget(target, origin, targetReachedAction);
  }
  if (EasyOut) _currentLerp = 0;
}

void TargetPosition::SetTargetAndDestroy(engine::Vector2 target) {
  FetchRect();
  BeginMove(target, TargetReachedAction::Destroy);
}

void TargetPosition::BeginMove(engine::Vector2 target, TargetReachedAction action) {
  if (!_RT) engine::Log::Warning("[UI] Nothing to move: '" + GetGameObject().Name() + "' has no RectTransform");
  // Arrive switches the component off, and with Disable the object too, so a new move has to bring
  // both back.
  SetEnabled(true);
  GetGameObject().SetActive(true);
  _target = target;
  _targetReachedAction = action;
  _targetReached = false;
}

void TargetPosition::SetTargetDelay(engine::Vector2 target, TargetReachedAction action) {
  StartSequence(DelayedTarget(target, action));
}

engine::Sequence TargetPosition::DelayedTarget(engine::Vector2 target, TargetReachedAction action) {
  co_await engine::WaitForSeconds{Delay / _SpeedMultiplier};
  SetTarget(target, action, 0);
}

void TargetPosition::DoStartAnim(bool immediate, TargetReachedAction action) {
  Place(StartOrigin);
  engine::GameObject& object = GetGameObject();
  if (!object.ActiveSelf()) object.SetActive(true);
  // Under an inactive parent the element stays at StartOrigin and no move is started.
  if (!object.ActiveInHierarchy()) return;
  _startAnim.Stop();
  _startAnim = StartSequence(StartAnim(immediate, action));
}

engine::Sequence TargetPosition::StartAnim(bool immediate, TargetReachedAction action) {
  if (!immediate) co_await engine::WaitForSeconds{Delay / _SpeedMultiplier};
  SetTarget(TargetPos, engine::Vector3{StartOrigin.x, StartOrigin.y, 0}, action);
}

void TargetPosition::ReverseStartAnim(TargetReachedAction action) {
  Place(TargetPos);
  if (action == TargetReachedAction::Destroy) {
    // Update caps this at MaximumLerp. Without EasyOut, 100 units shrink to about 1.6 in six
    // frames at 60 per second, within the wider arrival distance set below.
    LerpSpeed = 2;
    MagnitudeToReach = 2;
  }
  SetTarget(StartOrigin, action, 0);
}

void TargetPosition::FetchRect() { _RT = GetComponent<engine::ui::RectTransform>(); }

void TargetPosition::Place(engine::Vector2 position) {
  FetchRect();
  if (_RT) _RT->AnchoredPosition = position;
}

}  // namespace padvinder
