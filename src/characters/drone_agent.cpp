/*
 * Moves the drone by sequences: walks run in FollowPath, and flights up and down both run in Fly.
 * Showing the way is a walk with its own speed, begun once the drone is on a grid point; while
 * _isShowingPath is set, GoUp, GoDown and ShowPath turn requests away. Flights take their pace
 * from the same Parameters.MoveSpeed that showing the way changes, so it is put back to
 * _startSpeed, which Awake must read before anything alters it.
 */
#include "characters/drone_agent.h"

#include "agents/animation_manager.h"
#include "agents/drone_animation_controller.h"
#include "agents/end_cinematic_control.h"
#include "characters/character_level_control.h"
#include "characters/drone_landing.h"
#include "grid/helper.h"
#include "grid/level_manager.h"
#include "grid/nav_manager.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "platform/transform.h"
#include "platform/world.h"

namespace padvinder {

void DroneAgent::Fields(engine::FieldVisitor& f) {
  Agent::Fields(f);
  f("GoUpCurve", GoUpCurve);
  f("GoDownCurve", GoDownCurve);
  f("ShowPathSpeed", ShowPathSpeed);
}

void DroneAgent::Awake() {
  Agent::Awake();
  _droneAnimationController = GetComponent<DroneAnimationController>();
  INSTANCE = this;
  _startSpeed = Parameters.MoveSpeed;
  SetActionState(AgentActionState::Idle);
}

void DroneAgent::OnEnable() {
  Agent::OnEnable();
  CharacterLevelControl::OnShowSolution.Subscribe(this, &DroneAgent::ShowPath);
}

void DroneAgent::OnDisable() {
  Agent::OnDisable();
  CharacterLevelControl::OnShowSolution.Unsubscribe(this, &DroneAgent::ShowPath);
}

bool DroneAgent::OnGridPoint() const {
  // A flight moves the drone on, whatever point it passes.
  if (_goUp.IsRunning() || _goDown.IsRunning()) return false;
  const LevelManager* level = LevelManager::INSTANCE.Get();
  return level != nullptr && level->LevelDictionary.contains(Helper::RoundToHalf(GetTransform().LocalPosition()));
}

// --- showing the way ---

void DroneAgent::ShowPath(engine::Vector3 target) {
  if (_isShowingPath) return;
  if (AnimationManager* anim = AnimManager()) anim->LookAtPos = engine::Vector3::zero;
  // A request still waiting for a grid point is replaced, so the latest target wins.
  _waitBeforeMoving.Stop();
  if (OnGridPoint()) {
    StartShowingPath(target);
  } else {
    _waitBeforeMoving = StartSequence(WaitForGridPoint(target));
  }
}

engine::Sequence DroneAgent::WaitForGridPoint(engine::Vector3 target) {
  co_await engine::WaitUntil{[this] { return OnGridPoint(); }};
  StartShowingPath(target);
}

// The flag and speed are set before TryMoveTo, so that a walk it starts already has them; when it
// finds no way, StopShowingPath takes them back.
void DroneAgent::StartShowingPath(engine::Vector3 target) {
  _isShowingPath = true;
  Parameters.CanChain = false;
  Parameters.MoveSpeed = ShowPathSpeed;
  if (TryMoveTo(target)) {
    // The body aims along the path instead of turning freely.
    if (AnimationManager* anim = AnimManager()) anim->CanTurn = false;
  } else {
    StopShowingPath();
  }
}

void DroneAgent::StopShowingPath() {
  _isShowingPath = false;
  Parameters.CanChain = true;
  Parameters.MoveSpeed = _startSpeed;
}

// --- walking ---

void DroneAgent::FollowPlayer(const NavigationPath& navigationStack) { TryFollowPath(navigationStack); }

// Wraps the base walk between StartMove and FinishMove, so the start and stop events frame it.
// Without a navigation stack, StartMove gets an empty path.
engine::Sequence DroneAgent::FollowPath(bool instant) {
  const auto& stack = NavigationStack();
  StartMove(stack ? *stack : NavigationPath{});
  co_await Agent::FollowPath(instant);
  FinishMove();
}

void DroneAgent::StartMove(const NavigationPath& /*navigationPath*/) {
  _moving = true;
  OnDroneStartMoving.Raise();
}

// Runs at the end of a walk and from CancelMove. _moving is cleared before the event goes out, so
// a listener that cancels the move does not finish it a second time.
void DroneAgent::FinishMove() {
  _moving = false;
  Parameters.MoveSpeed = _startSpeed;
  OnDroneStopMoving.Raise();
  _isShowingPath = false;
}

void DroneAgent::CancelMove(bool snapAgent) {
  engine::Log::Info("cancel");
  Agent::CancelMove(snapAgent);
  _goUp.Stop();
  _goDown.Stop();
  // A cancelled walk ends as a finished one would, or the drone would keep its fast pace and
  // refuse every later request to show the way. A jump is never cancelled.
  const AgentActionState state = ActionState();
  const bool jumping =
      state == AgentActionState::JumpStart || state == AgentActionState::Jumping || state == AgentActionState::JumpEnd;
  // Without the _moving test, cancelling a drone that stands or flies would raise a stop event for
  // a walk that never began.
  if (_moving && !jumping) {
    StopShowingPath();
    FinishMove();
  }
}

// --- flights ---

void DroneAgent::GoUp() {
  if (_goUp.IsRunning() || _isShowingPath) return;
  _goDown.Stop();
  _goUp = StartSequence(GoUpSequence());
  if (_droneAnimationController) _droneAnimationController->PlayGoUp();
}

engine::Sequence DroneAgent::GoUpSequence() {
  co_await Fly(GetTransform().LocalPosition() + engine::Vector3::up * FlightHeight, GoUpCurve);
}

void DroneAgent::GoDown(engine::Vector3 pos) {
  if (_goDown.IsRunning() || _isShowingPath) return;
  // Stays equal to `pos` when there is neither an end cinematic nor a NavManager, and the test
  // below then refuses the flight.
  engine::Vector3 landing = pos;
  const EndCinematicControl* cinematic = EndCinematicControl::INSTANCE.Get();
  if (cinematic != nullptr && cinematic->PlayCine) {
    landing = EndCinematicLanding;
  } else if (const NavManager* nav = NavManager::INSTANCE.Get()) {
    // Beside the avatar, out of the camera's line to it.
    landing = DroneLanding(*nav, Helper::RoundToHalf(pos), engine::Camera::Main(GetWorld()));
  }
  // Nowhere to land beside the avatar: the drone stays as it is, a flight up included.
  if (landing == pos) return;
  // Read before the stop, which would clear it.
  const bool interruptedUp = _goUp.IsRunning();
  _goUp.Stop();
  Parameters.MoveSpeed = _startSpeed;
  _goDown = StartSequence(GoDownSequence(landing, !interruptedUp));
  if (_droneAnimationController) _droneAnimationController->PlayGoDown(pos);
}

engine::Sequence DroneAgent::GoDownSequence(engine::Vector3 landing, bool fromAbove) {
  // Cut short on its way up, the drone comes down from where it is.
  if (fromAbove) GetTransform().SetLocalPosition(landing + engine::Vector3::up * FlightHeight);
  co_await Fly(landing, GoDownCurve);
}

// Progress t runs from 0 to 1 at MoveSpeed per second: at 0.5 a flight takes about two seconds.
// The speed is read anew each frame, so a change takes effect in mid-flight. `curve` is held by
// reference across frames and must outlive the sequence, as the callers' member curves do.
engine::Sequence DroneAgent::Fly(engine::Vector3 to, const engine::AnimationCurve& curve) {
  engine::Transform& self = GetTransform();
  const engine::Vector3 from = self.LocalPosition();
  for (float t = 0; t <= 1;) {
    co_await engine::EndOfFrame{};
    // Unclamped, so that a curve leaving 0..1 can carry the drone past either end.
    self.SetLocalPosition(engine::Vector3::LerpUnclamped(from, to, curve.Evaluate(t)));
    t += GetWorld().Time().DeltaTime() * Parameters.MoveSpeed;
  }
  // The last step usually jumps over t = 1, and the curve need not end at 1, so the end point is
  // set outright.
  self.SetLocalPosition(to);
}

}  // namespace padvinder
