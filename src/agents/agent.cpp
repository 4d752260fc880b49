/*
 * Walks an agent over a stack of grid points, one awaited step at a time, and keeps the action
 * state that decides when the next step may begin. TryMoveTo and TryFollowPath fill the stack and
 * start FollowPath, which pops a point, lets ClassifyStep pick the step's role and animation, and
 * awaits MoveTo for the motion. A reroute during a walk only swaps the stack. AnimationEnded,
 * reached from the animation behaviours and from FollowPath on arrival, advances the state or
 * chains the last point's action, and Finish returns it to Idle.
 */
#include "agents/agent.h"

#include <stdexcept>

#include "agents/agent_fields.h"
#include "agents/agent_sounds.h"
#include "agents/animation_end.h"
#include "agents/animation_manager.h"
#include "agents/animation_start.h"
#include "grid/helper.h"
#include "grid/nav_manager.h"
#include "level_objects/level_control.h"
#include "platform/aim_constraint.h"
#include "platform/animator.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/particle_system.h"
#include "platform/rotation_constraint.h"
#include "platform/transform.h"
#include "platform/world.h"

namespace padvinder {
namespace {

using State = Agent::AgentActionState;
using PathState = Agent::PathState;
using Type = GridPoint::PointTypeName;

// Seconds after which an agent that no animation moved on is Idle again.
constexpr double IdleWatchdogSeconds = 2;

// The states in which a walk takes its next step.
bool IsWalking(State s) {
  // Idle counts too, because a walk is started from it; in other states FollowPath leaves the
  // stack alone and looks again next frame.
  return s == State::Idle || s == State::MoveStart || s == State::Moving || s == State::MoveEnd;
}

bool IsPad(const GridPoint& p) {
  return p.PointType == Type::teleporter || p.PointType == Type::jump || p.PointType == Type::boost;
}

}  // namespace

void Agent::Fields(engine::FieldVisitor& f) { f("Parameters", Parameters); }

bool Agent::Can(Capabilities capability) const {
  // One shared bit is enough: a mask of 3 (Move and Jump) gives 3 & 2 = 2 for Jump, so true, and 3
  // & 4 = 0 for Boost, so false.
  return (static_cast<std::int32_t>(Parameters.CapabilitiesMask) & static_cast<std::int32_t>(capability)) != 0;
}

// --- set-up ---

void Agent::Awake() {
  _animManager = GetComponent<AnimationManager>();
  _soundEffect = GetComponent<AgentSounds>();
  _lastGridPointUse = Here();
  SetEmission(Parameters.Particles.WalkParticle, false);
  SetEmission(Parameters.Particles.BoostParticle, false);
  // Comes after the animation manager is fetched, because the rig hands it the aim target.
  SetUpFacingRig();
}

// The model turns smoothly toward "AimTarget": a dummy aims at it about the vertical axis, and
// the model blends the dummy's heading (weight 1) with its own previous one (RotationSpeed).
void Agent::SetUpFacingRig() {
  engine::Transform& self = GetTransform();
  // Looked up before the two helper objects are added under the same parent, so neither can be
  // taken for the model of an agent that lacks one.
  engine::Transform* model = self.GetChild(Parameters.Type == AgentType::drone ? 0 : 1);
  _model = model != nullptr ? &model->Owner() : nullptr;
  engine::World& world = GetWorld();
  engine::GameObject& aim = world.CreateObject("AimTarget", &self);
  engine::GameObject& dummy = world.CreateObject("RotationDummy", &self);
  auto& aimAt = dummy.AddComponent<engine::AimConstraint>();
  aimAt.RotationAxis = engine::Axis::Y;
  aimAt.AddSource({&aim.GetTransform(), 1});
  _aimConstraint = &aimAt;
  if (model != nullptr) {
    auto& turn = model->Owner().AddComponent<engine::RotationConstraint>();
    turn.RotationAxis = engine::Axis::Y;
    // The model is a source of its own constraint. With the default RotationSpeed of 10 the
    // weights stand 1 to 10, so a higher value makes the turn slower.
    turn.SetSources({{&dummy.GetTransform(), 1}, {model, Parameters.RotationSpeed}});
    _rotationConstraint = &turn;
  } else {
    engine::Log::Warning("[Animation] " + GetGameObject().Name() + " has no model to turn");
  }

  // The agent itself stays unturned; where it faced, its aim now lies.
  const engine::Vector3 former = self.LocalRotation() * engine::Vector3::forward;
  // The old facing has to be read before this reset. An agent that faced right has former = (1, 0,
  // 0), so forward is 0 and right is 1, and its aim goes to (0.5, 0, 0). On a diagonal the forward
  // axis wins, as it is tested first; facing straight up or down leaves the aim on the agent
  // itself.
  self.SetLocalRotation(engine::Quaternion::identity);
  engine::Vector3 ahead;
  const float forward = engine::Vector3::Dot(former, engine::Vector3::forward);
  const float right = engine::Vector3::Dot(former, engine::Vector3::right);
  if (forward > 0.1f) {
    ahead = engine::Vector3::forward;
  } else if (forward < -0.1f) {
    ahead = engine::Vector3::back;
  } else if (right > 0.1f) {
    ahead = engine::Vector3::right;
  } else if (right < -0.1f) {
    ahead = engine::Vector3::left;
  }
  aim.GetTransform().SetLocalPosition(ahead * AimDistance);
  if (_animManager) {
    _animManager->AimTarget = &aim.GetTransform();
    _animManager->SetLookAtLocal(ahead * AimDistance);
  }
  // The drone turns its body itself while it flies.
  if (Parameters.Type == AgentType::drone) ActiveConstraint(false);
}

void Agent::ActiveConstraint(bool active) {
  // Puts the target straight ahead before the constraints come on, so that the model does not
  // start by turning toward a leftover aim.
  if (active && _animManager && _animManager->AimTarget != nullptr) {
    _animManager->AimTarget->SetLocalPosition(engine::Vector3(0, 0, AimDistance));
  }
  if (_aimConstraint) _aimConstraint->ConstraintActive = active;
  if (_rotationConstraint) _rotationConstraint->ConstraintActive = active;
  if (!active && _model) _model->GetTransform().SetLocalRotation(engine::Quaternion::identity);
}

void Agent::OnEnable() {
  engine::Animator* animator = GetGameObject().GetComponentInChildren<engine::Animator>(true);
  // Remembered so that OnDisable can tell whether the raw behaviour pointers collected below may
  // still be used.
  _subscribedAnimator = animator;
  if (animator != nullptr) {
    _animStartBheviours = animator->GetBehaviours<AnimationStart>();
    _animEndBheviours = animator->GetBehaviours<AnimationEnd>();
    for (AnimationStart* start : _animStartBheviours) start->OnAnimationStart.Subscribe(this, &Agent::AnimationStarted);
    for (AnimationEnd* end : _animEndBheviours) end->OnAnimationEnd.Subscribe(this, &Agent::AnimationEnded);
  }
  LevelControl::OnLeaveLevel.Subscribe(this, &Agent::CancelMove);
}

void Agent::OnDisable() {
  // The behaviours live as long as their animator.
  if (_subscribedAnimator) {
    for (AnimationStart* start : _animStartBheviours)
      start->OnAnimationStart.Unsubscribe(this, &Agent::AnimationStarted);
    for (AnimationEnd* end : _animEndBheviours) end->OnAnimationEnd.Unsubscribe(this, &Agent::AnimationEnded);
  }
  // Dropped even when the animator is already gone, so no stale pointer outlives this; OnEnable
  // collects them afresh.
  _animStartBheviours.clear();
  _animEndBheviours.clear();
  _subscribedAnimator = {};
  LevelControl::OnLeaveLevel.Unsubscribe(this, &Agent::CancelMove);
}

// --- walking ---

bool Agent::TryMoveTo(engine::Vector3 targetPosition) {
  NavManager* nav = NavManager::INSTANCE.Get();
  if (nav == nullptr) {
    engine::Log::Warning("[Movement] No navigator in the level");
    return false;
  }
  if (!_navigationStack) _navigationStack.emplace();
  // Only the stack is replaced: the running FollowPath reads it again when the step ends. True is
  // returned even if the new path is empty, in which case the walk ends at the step's target.
  if (_walk.IsRunning() && _stepTarget != nullptr) {
    // The step under way is kept, the last one of a walk too; the new path starts where it ends.
    *_navigationStack = nav->NavigateToPoint(_stepTarget->Position, targetPosition, true);
    return true;
  }
  if (!_navigationStack->empty()) {
    // Between steps, the point due next is kept. Points are taken off the back, so the path
    // planned from it goes in first and the point itself is pushed on last. A walk still waiting
    // picks this up; otherwise a new one is started below.
    GridPoint* next = _navigationStack->back();
    *_navigationStack = nav->NavigateToPoint(next->Position, targetPosition, true);
    _navigationStack->push_back(next);
    if (_walk.IsRunning()) return true;
  } else {
    const engine::Vector3 snapped = Helper::RoundToHalf(Here());
    *_navigationStack = nav->NavigateToPoint(snapped, targetPosition, true);
    // The path was planned from the snapped position, so the agent is moved there as well. This
    // happens before the checks below, so a refused move may still have shifted it.
    if ((Here() - snapped).Magnitude() > 0.001f) PutAt(snapped);
    const GridPoint* here = nav->GetGridPoint(snapped);
    if (here == nullptr) {
      _navigationStack->clear();
      return false;
    }
    // An agent still busy on a pad must not have a walk queued behind that action; the stack is
    // emptied so nothing of the path remains.
    if (IsPad(*here) && _actionState != State::Idle) {
      engine::Log::Warning("[Movement] Trying to queue from teleporter, blocking movement");
      _navigationStack->clear();
      return false;
    }
    if (_navigationStack->empty()) {
      engine::Log::Warning("[Movement] Navigation path is empty");
      return false;
    }
    // Two walks must not run at once, as both would take points off the same stack.
    _walk.Stop();
  }
  _walk = StartSequence(FollowPath(false));
  return true;
}

void Agent::TryFollowPath(const NavigationPath& navigationStack) {
  // Unlike TryMoveTo this never reroutes: a busy agent ignores the path without a message.
  if (_actionState != State::Idle) return;
  if (navigationStack.empty()) {
    engine::Log::Warning("[Movement] Navigation path is empty");
    return;
  }
  _navigationStack = navigationStack;
  _walk.Stop();
  _walk = StartSequence(FollowPath(false));
}

// A step under way still runs to its target; FollowPath then finds no stack and ends the walk
// there.
void Agent::ClearPath() { _navigationStack.reset(); }

// The stack holds the next step at its back, while the local copy is reversed: a stack of C, B, A
// becomes the path A, B, C. ClassifyStep compares the two to tell where in the walk a step lies.
engine::Sequence Agent::FollowPath(bool instant) {
  if (!_navigationStack || _navigationStack->empty()) co_return;
  // The path the walk started with, first step first; a reroute changes the stack only, unless
  // it comes during the last step.
  NavigationPath path(_navigationStack->rbegin(), _navigationStack->rend());
  // The instant form touches neither the action state nor the animations, and chains no action at
  // the end.
  if (instant) {
    PutAt(path.back()->Position + engine::Vector3(0, 0.5f, 0));
    _navigationStack->clear();
    co_await engine::NextFrame{};
    co_return;
  }
  // A path of just the point the agent stands on needs no motion or run animation, yet the loop
  // still runs once so that the point's action can be chained.
  PathState state = path.size() == 1 && path.front()->Position == Here() ? PathState::samePosition : PathState::start;
  while (_navigationStack && !_navigationStack->empty()) {
    if (!IsWalking(_actionState)) {
      co_await engine::NextFrame{};
      continue;
    }
    GridPoint* g = _navigationStack->back();
    _navigationStack->pop_back();
    if (_animManager) _animManager->SetLookAtPos(g->Position);
    if (state != PathState::samePosition) ClassifyStep(*g, path, state);

    _stepTarget = g;
    co_await MoveTo(*g, state);
    _stepTarget = nullptr;

    // A single step was classified as MoveStart, which AnimationEnded ignores; without this change
    // the call below would not finish the walk.
    if (state == PathState::singleStep) _actionState = State::MoveEnd;
    // Read after the await, since a reroute or ClearPath may have changed the stack during the
    // step.
    const bool endsHere = !_navigationStack || _navigationStack->empty();
    if (endsHere && (state == PathState::start || state == PathState::middle)) {
      // A reroute left nothing after this step: the run ends here.
      _actionState = State::MoveEnd;
      if (_animManager) _animManager->PlayEndRun();
      Parameters.CanChain = true;
      state = PathState::end;
    }
    // Set before the checks because AnimationEnded looks at this point again to decide whether to
    // chain.
    _lastPoint = g;
    if (CheckChainAction(*g)) {
      // An action met partway cuts the run short, so the end of the run is played here; the last
      // step of a walk has done so already. The rest of the path is then dropped.
      if (state != PathState::end && state != PathState::singleStep && state != PathState::samePosition) {
        _actionState = State::MoveEnd;
        if (_animManager) _animManager->PlayEndRun();
      }
      ChainAction(*g, true);
      if (_navigationStack) _navigationStack->clear();
    } else if (!endsHere && (state == PathState::end || state == PathState::singleStep)) {
      // A reroute during the last step: the walk goes on from here as a new one, which finishes
      // once, at its own end.
      path.assign(_navigationStack->rbegin(), _navigationStack->rend());
      // ClassifyStep gives the start role only while the stack is one shorter than the path, so
      // the path had to be refilled for the next step to count as a first one. AnimationEnded is
      // skipped, so the state does not drop to Idle in between.
      state = PathState::start;
    } else {
      // After a middle step the state is Moving and this does nothing; after the last one it is
      // MoveEnd and the walk finishes.
      AnimationEnded();
    }
  }
}

// The step's point is already popped, so the stack holds what remains. For a path A, B, C: at A
// two remain, one less than the path's three, which makes it the start; at B one remains, a middle
// step; at C none, the end.
void Agent::ClassifyStep(const GridPoint& g, const NavigationPath& path, PathState& state) {
  AnimationManager* anim = _animManager.Get();
  const auto startRun = [this, anim](const engine::AnimationCurve& curve, bool single) {
    if (anim != nullptr) {
      anim->MoveCurve = curve;
      anim->PlayStartRun(single);
    }
    _idleWatchdog.Stop();
  };
  if (path.size() == 1 && _navigationStack->empty()) {
    // A run already starting is not started a second time.
    if (_actionState != State::MoveStart) {
      _actionState = State::MoveStart;
      startRun(engine::AnimationCurve::EaseInOut(0, 0, 1, 1), true);
    }
    Parameters.CanChain = true;
    state = PathState::singleStep;
  } else if (&g == path.front() && _navigationStack->size() == path.size() - 1) {
    // The size test matters as well as the point: a reroute can lead back over the first point
    // with a different number of steps left.
    state = PathState::start;
    if (_actionState != State::MoveStart) {
      _actionState = State::MoveStart;
      startRun(Parameters.CurveStart, false);
    }
  } else if (_navigationStack->empty()) {
    // The end of the path still to go (a reroute may have passed the walk's first last point).
    state = PathState::end;
    if (_actionState != State::MoveEnd) {
      _actionState = State::MoveEnd;
      if (anim != nullptr) {
        anim->MoveCurve = Parameters.CurveEnd;
        anim->PlayEndRun();
      }
    }
    Parameters.CanChain = true;
  } else if (_actionState == State::Idle) {
    // A walk rerouted before its first step: the idle watchdog of the action before must not
    // stop it halfway.
    _actionState = State::MoveStart;
    // The role is not assigned here, so the step keeps the one the walk had before it.
    startRun(Parameters.CurveStart, false);
  } else {
    _actionState = State::Moving;
    state = PathState::middle;
  }
}

// Moves the agent from where it is to the point by a curve of progress, then sets it exactly on
// the target. The role picks the curve; a middle step is linear.
engine::Sequence Agent::MoveTo(const GridPoint& point, PathState state) {
  if (state == PathState::samePosition) co_return;
  static const engine::AnimationCurve Straight = engine::AnimationCurve::Linear(0, 0, 1, 1);
  static const engine::AnimationCurve Eased = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  const engine::AnimationCurve* curve = &Straight;
  switch (state) {
    case PathState::start:
      curve = &Parameters.CurveStart;
      break;
    case PathState::end:
      curve = &Parameters.CurveEnd;
      break;
    case PathState::boost:
      curve = &Parameters.CurveBoost;
      break;
    case PathState::singleStep:
      curve = &Eased;
      break;
    case PathState::middle:
    case PathState::samePosition:
      break;
  }
  const engine::Vector3 from = Here();
  if (state != PathState::boost) SetEmission(Parameters.Particles.WalkParticle, true);
  engine::Vector3 destination = point.Position;
  if (point.PointType == Type::teleporter) destination.y += TeleporterHeight;
  float speed = Parameters.MoveSpeed;
  // With the defaults a half-unit step runs at 4.5 and takes about 0.22 s. A diagonal of about
  // 0.71 runs at 4.5 * 0.75 = 3.375 and takes about 0.30 s, so both cover ground at a similar
  // pace.
  if ((destination - from).Magnitude() > 0.5f) speed *= Parameters.DiagonalSpeedMultiplier;
  // A boost lasts as long as its curve has keys: one ending at 2 takes twice the time of one
  // ending at 1.
  const float end = state == PathState::boost ? curve->LastKeyTime() : 1.0f;
  for (float t = 0; t < end;) {
    // Time advances before the agent is placed, so the last pass can overshoot: at 0.1 s a frame
    // and speed 4.5, t goes 0.45, 0.9, 1.35. The final PutAt makes the arrival exact whatever the
    // curve gives there.
    t += GetWorld().Time().DeltaTime() * speed;
    PutAt(from + (destination - from) * curve->Evaluate(t));
    co_await engine::EndOfFrame{};
  }
  SetEmission(Parameters.Particles.WalkParticle, false);
  PutAt(destination);
}

// --- animation notifications ---

void Agent::AnimationStarted() { _idleWatchdog.Stop(); }

void Agent::AnimationEnded() {
  // When an action is chained, Finish is left out and the state is left to that action.
  const auto chainOrFinish = [this](State finished) {
    if (_lastPoint != nullptr && CheckChainAction(*_lastPoint)) {
      ChainAction(*_lastPoint, true);
    } else {
      Finish(finished);
    }
  };
  // A boost or a jump ends in Idle even when its landing chains an action that leaves the state
  // alone (a trigger that only moves platforms): no animation end would come to finish it.
  const auto chainThenFinish = [this](State finished) {
    if (_lastPoint != nullptr && CheckChainAction(*_lastPoint)) ChainAction(*_lastPoint, true);
    // If the chained action set a state of its own, Idle must not be forced over it.
    if (_actionState == finished) Finish(finished);
  };
  const auto logState = [this] {
    engine::Log::Info("[Animation] [" + GetGameObject().Name() +
                      "] [(Anim ended) Current agent state: " + EnumName(_actionState) + "]");
  };
  switch (_actionState) {
    case State::Spawn:
    case State::TeleportUp:
    case State::Dead:
      // These take two notifications to reach Idle: this one leads to TeleportDown, and the end of
      // that one finishes.
      _actionState = State::TeleportDown;
      break;
    case State::Idle:
    case State::MoveStart:
    case State::Moving:
      // Steps of a walk are ended by FollowPath, so a clip that ends during one must not finish
      // it.
      break;
    case State::MoveEnd:
      chainOrFinish(State::MoveEnd);
      break;
    case State::BoostEnd:
      chainThenFinish(State::BoostEnd);
      break;
    case State::TeleportDown:
    case State::Lever:
      // Passed by value, so ActionFinish still receives the old state after Finish has set Idle.
      Finish(_actionState);
      break;
    case State::BoostStart:
      _actionState = State::Boosting;
      break;
    case State::Boosting:
    case State::Jumping:
      // Goes to Idle without ActionFinish, unlike the cases that go through Finish.
      RestartIdleWatchdog();
      _actionState = State::Idle;
      break;
    case State::JumpStart:
      _actionState = State::Jumping;
      logState();
      break;
    case State::JumpEnd:
      chainThenFinish(State::JumpEnd);
      logState();
      break;
  }
}

void Agent::Finish(AgentActionState state) {
  // The watchdog and Idle come before the hook: an override may start a new walk, which
  // TryFollowPath accepts only in Idle, and a watchdog restarted afterwards could cut that walk
  // short.
  RestartIdleWatchdog();
  _actionState = State::Idle;
  ActionFinish(state);
}

void Agent::ActionFinish(AgentActionState /*state*/) {}

void Agent::RestartIdleWatchdog() {
  // The earlier timer is stopped first, so the two seconds count from the latest call.
  _idleWatchdog.Stop();
  _idleWatchdog = StartSequence(IdleWatchdog());
}

engine::Sequence Agent::IdleWatchdog() {
  co_await engine::WaitForSeconds{IdleWatchdogSeconds};
  // Sets the state directly, so ActionFinish is not called. AnimationStarted and the start of a
  // run stop this timer before it gets here.
  _actionState = State::Idle;
}

float Agent::GetCurrentAnimLength() const { return _animManager ? _animManager->CurrentAnimTime : 0.0f; }

// --- kept for old callers ---

void Agent::DoAction(ID /*id*/) { throw std::logic_error("Deprecated"); }

void Agent::EndOfAction() { throw std::logic_error("Deprecated"); }

void Agent::WaitDuringAction() { throw std::logic_error("Deprecated"); }

// --- small helpers ---

void Agent::SetEmission(engine::ParticleSystem* effect, bool on) {
  // Effects are optional: the particle pointers default to null, and callers pass them unchecked.
  if (effect != nullptr) effect->EmissionEnabled = on;
}

void Agent::PutAt(engine::Vector3 position) { GetTransform().SetLocalPosition(position); }

engine::Vector3 Agent::Here() const { return GetTransform().LocalPosition(); }

GridPoint* Agent::PointAt(engine::Vector3 position) const {
  const NavManager* nav = NavManager::INSTANCE.Get();
  // Null also stands for a missing navigator, so callers cannot tell that from a position without
  // a point.
  return nav != nullptr ? nav->GetGridPoint(position) : nullptr;
}

}  // namespace padvinder
