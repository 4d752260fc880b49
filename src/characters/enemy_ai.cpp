/*
 * Runs the enemy as a state machine on _behaviours, fed from three sides. A detection sequence
 * looks for the avatar each frame and, on sight, lets OnSeen start or renew a chase; Update
 * measures reach and lost time during a chase; the agent's end-of-walk event enters MoveIsFinish,
 * which picks what follows. Pauses and animations are waited out in sequences, whose handles are
 * kept where another step may have to stop them. SetUp needs the agent found in OnEnable, and
 * ResetPosition runs it again after stopping every sequence.
 */
#include "characters/enemy_ai.h"

#include <algorithm>

#include "agents/agent_sounds.h"
#include "agents/enemy_events.h"
#include "characters/character_level_control.h"
#include "characters/drone_agent.h"
#include "characters/enemy_agent.h"
#include "grid/helper.h"
#include "platform/collider.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/mesh_renderer.h"
#include "platform/particle_system.h"
#include "platform/physics_world.h"
#include "platform/ray.h"
#include "platform/transform.h"
#include "platform/world.h"

namespace padvinder {
namespace {

using Behaviour = EnemyAI::EnemyBehaviours;
using engine::Vector3;

[[nodiscard]] bool IsSet(Vector3 v) { return !(v == Vector3::zero); }

void Show(engine::GameObject* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}

// An effect on an inactive object counts as not playing, so callers will show and start it again.
[[nodiscard]] bool IsPlaying(const engine::ParticleSystem* effect) {
  return effect != nullptr && effect->GetGameObject().ActiveInHierarchy() && effect->IsPlaying();
}

// The controller of the running level while the game is on.
[[nodiscard]] bool Playing() {
  const CharacterLevelControl* control = CharacterLevelControl::Current();
  return control != nullptr && control->Playing;
}

}  // namespace

void EnemyAI::Fields(engine::FieldVisitor& f) {
  f("PlayerLayerMask", PlayerLayerMask);
  f("StartBehaviour", StartBehaviour);
  f("RaycastMask", RaycastMask);
  f("StartGridPoint", StartGridPoint);
  f("EndGridPoint", EndGridPoint);
  f("PatrolWay", PatrolWay);
  f("DelayBeforChasing", DelayBeforChasing);
  f("TimeBeforeStopChase", TimeBeforeStopChase);
  f("ViewParent", ViewParent);
  f("ExclamationMark", ExclamationMark);
  f("Sleeping", Sleeping);
  f("ViewRange", ViewRange);
  f("ViewAngle", ViewAngle);
  f("Catch", Catch);
  f("DistToCatch", DistToCatch);
  f("PatrolView", PatrolView);
  f("SleepyView", SleepyView);
}

// --- life cycle ---

void EnemyAI::Awake() {
  const engine::Transform& self = GetTransform();
  // The agent's facing rig turns the enemy itself back to no rotation and keeps its facing in
  // "AimTarget"; whichever of the two woke first, the facing is the same.
  const engine::Transform* aim = self.Find("AimTarget");
  _startRot = aim != nullptr ? (aim->Position() - self.Position()).Normalized() : self.Forward();
  // The blob shadow under the enemy casts none itself.
  if (const engine::Transform* shadow = self.GetChild(2)) {
    for (engine::MeshRenderer* mesh : shadow->Owner().GetComponentsInChildren<engine::MeshRenderer>(true)) {
      mesh->CastShadows = false;
    }
  }
}

// On the first enable the avatar is still unknown and ListenToPlatforms does nothing;
// DetectionView calls it again once the avatar is found.
void EnemyAI::OnEnable() {
  _enemyAgent = GetComponent<EnemyAgent>();
  if (_enemyAgent) _enemyAgent->OnEnemyStopMoving.Subscribe(this, &EnemyAI::MoveIsFinish);
  ListenToPlatforms(true);
}

void EnemyAI::OnDisable() {
  if (_enemyAgent) _enemyAgent->OnEnemyStopMoving.Unsubscribe(this, &EnemyAI::MoveIsFinish);
  ListenToPlatforms(false);
}

void EnemyAI::Start() { SetUp(); }

void EnemyAI::ListenToPlatforms(bool listen) {
  Agent* avatar = _playerAgent.Get();
  if (avatar == nullptr) return;
  // Never twice: detection may start again after the enemy was enabled again.
  avatar->OnPlatform.Unsubscribe(this, &EnemyAI::PlayIsOnPlatform);
  if (listen) avatar->OnPlatform.Subscribe(this, &EnemyAI::PlayIsOnPlatform);
}

void EnemyAI::SetUp() {
  RaycastMask = SightBlockers;
  if (EnemyAgent* agent = _enemyAgent.Get()) {
    agent->SetLookAtPosNoRotation(_startRot);
    agent->ResetAnimator();
    agent->SetActionState(Agent::AgentActionState::Idle);
  }
  PatrolWay = true;
  // On the first run _startPos is zero and the enemy stays where it was placed; the end of this
  // method records that post. Later runs put it back there.
  if (IsSet(_startPos)) {
    GetTransform().SetLocalPosition(_startPos);
    StartGridPoint = _startPos;
  }
  // Set directly rather than through Become: on a restart ResetPosition has already stopped any
  // delayed chase.
  _behaviours = StartBehaviour;
  switch (StartBehaviour) {
    case Behaviour::Idle:
      WatchViews();
      break;
    case Behaviour::Patrol:
      WatchViews();
      if (IsSet(EndGridPoint)) {
        if (IsSet(StartGridPoint)) GetTransform().SetLocalPosition(StartGridPoint);
        // A walk raises its end event later, so the patrol keeps itself going from here:
        // MoveIsFinish, a pause, then the next leg.
        StartSequence(PatrolAtStart(EndGridPoint));
      } else {
        _behaviours = Behaviour::Idle;
      }
      break;
    case Behaviour::Chasing:
      WatchViews();
      StartSequence(ChaseAtStart());
      break;
    case Behaviour::Sleeping:
      Catch = true;
      Show(SleepyView, true);
      Show(PatrolView, false);
      _isSleeping = true;
      GoToSleeping();
      break;
    default:
      break;
  }
  // Taken after the switch, because a patrol may just have been moved to StartGridPoint, which
  // then becomes its post.
  _startPos = Here();
  if (!_detectionView.IsRunning()) _detectionView = StartSequence(DetectionView());
}

void EnemyAI::ResetPosition() {
  if (_enemyAgent) _enemyAgent->CancelMove(true);
  // What the enemy was doing before the restart must not go on from the new start.
  StopAllSequences();
  _seePlayer = false;
  _chasingTime = 0;
  SetUp();
  // By now SetUp has copied a set _startPos into StartGridPoint, so both name the same post.
  GetTransform().SetLocalPosition(StartGridPoint);
}

void EnemyAI::WatchViews() {
  Catch = false;
  Show(SleepyView, false);
  Show(PatrolView, true);
  if (Sleeping != nullptr) Sleeping->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
}

// The old behaviour is tested before it is overwritten. Only leaving Idle stops the delay; a
// sleeper's pending chase is left running.
void EnemyAI::Become(EnemyBehaviours next) {
  if (_behaviours == Behaviour::Idle && next != Behaviour::Idle) _chasingDelay.Stop();
  _behaviours = next;
}

// --- detection ---

engine::Sequence EnemyAI::DetectionView() {
  co_await engine::WaitUntil([] { return CharacterLevelControl::Current() != nullptr; });
  co_await engine::WaitUntil([] {
    const CharacterLevelControl* control = CharacterLevelControl::Current();
    return control != nullptr && control->Player;
  });
  // Relies on the wait above, which ends only with both a control and its player present.
  Player = CharacterLevelControl::Current()->Player;
  _playerAgent = Player->GetComponent<Agent>();
  ListenToPlatforms(true);
  while (true) {
    Detect();
    co_await engine::NextFrame{};
  }
}

// _seePlayer is cleared when the game is not on, after a catch, or with nothing in range. An
// avatar in range but out of the cone or behind a blocker leaves it as it was, so GoToChasing and
// MoveIsFinish may still find it true then.
void EnemyAI::Detect() {
  if (!Playing() || _behaviours == Behaviour::CatchPlayer || !Player) {
    _seePlayer = false;
    return;
  }
  const std::vector<engine::Collider*> near =
      GetWorld().Service<engine::PhysicsWorld>().OverlapSphere(GetTransform().Position(), ViewRange, PlayerLayerMask);
  if (near.empty()) {
    _seePlayer = false;
    return;
  }
  const auto avatar = std::find_if(near.begin(), near.end(),
                                   [](const engine::Collider* c) { return c->GetGameObject().CompareTag("Player"); });
  if (avatar != near.end() && Sees(**avatar)) OnSeen();
}

bool EnemyAI::Sees(const engine::Collider& avatar) {
  const Vector3 eye = GetTransform().Position() + Vector3::up * EnemyHeight;
  const Vector3 target = avatar.GetGameObject().GetTransform().Position() + Vector3::up * EnemyHeight;
  const Vector3 dir = (target - eye).Normalized();
  const float dist = Vector3::Distance(eye, target);
  // A sleeper's test comes before cone, height and blockers, so it notices a near avatar from any
  // side. Both points are raised equally, so dist is also the distance between the two positions.
  if (dist < DistToCatch && Catch && _behaviours == Behaviour::Sleeping) return true;

  // ViewAngle is the full opening: 22.5 admits an avatar less than 11.25 degrees off the view's
  // forward.
  const engine::Transform& view = ViewParent != nullptr ? *ViewParent : GetTransform();
  // Out of the cone, or asleep: what was seen stays seen until the avatar leaves the range.
  if (Vector3::Angle(dir, view.Forward()) >= ViewAngle / 2 || _behaviours == Behaviour::Sleeping) return false;
  // Unlike a miss of the cone, too great a height difference forgets the avatar at once: with the
  // enemy at y 0, an avatar at 0.5 can still be seen, one at 0.6 is lost.
  const float h = Player->GetTransform().LocalPosition().y - Here().y;
  if (h < -SightHeight || h > SightHeight) {
    _seePlayer = false;
    return false;
  }
  // The ray ends at the avatar, so what stands behind it does not block.
  const auto blocked = GetWorld().Service<engine::PhysicsWorld>().Raycast(engine::Ray(eye, dir), dist, RaycastMask);
  if (!blocked) return true;
  engine::Log::Info(blocked->Object().Name());
  return false;
}

// Runs on every frame of sight, so the reset of _chasingTime keeps a chase from timing out while
// the avatar is seen.
void EnemyAI::OnSeen() {
  _seePlayer = true;
  _chasingTime = 0;
  switch (_behaviours) {
    case Behaviour::Idle:
    case Behaviour::Sleeping:
      StopSleepEffect();
      ShowExclamationMark();
      _previousBehaviours = _behaviours;
      if (_isSleeping) {
        _isSleeping = false;
        Become(Behaviour::WakeUp);
        if (_enemyAgent) _enemyAgent->PlayWakeup(Player->GetTransform().LocalPosition());
        _chasingDelay = StartSequence(WakeUpChase());
      } else if (!_chasingDelay.IsRunning()) {
        // One delayed chase however many frames the avatar stays in sight.
        _chasingDelay = StartSequence(DelayedChase(DelayBeforChasing));
      }
      break;
    case Behaviour::Patrol:
    case Behaviour::LookingFor:
      ShowExclamationMark();
      // Only Patrol is recorded: an enemy seen again while looking around keeps its earlier value,
      // and LookingForPlayer can still send a patroller back on patrol.
      if (_behaviours == Behaviour::Patrol) _previousBehaviours = Behaviour::Patrol;
      if (_lookingFor.IsRunning()) {
        _lookingFor.Stop();
        if (_enemyAgent) _enemyAgent->SetChaseTrigger();
      }
      GoToChasing();
      break;
    case Behaviour::Chasing:
      if (_enemyAgent) _enemyAgent->TryMoveTo(AvatarGridPosition());
      break;
    // WakeUp and StopChasing get no new chase here; the wake-up sequence starts its own.
    default:
      break;
  }
}

void EnemyAI::ShowExclamationMark() {
  // Returning while the mark plays keeps the animation trigger from being set on every frame of
  // sight. Without a mark the trigger is not set either.
  if (ExclamationMark == nullptr || IsPlaying(ExclamationMark)) return;
  Show(&ExclamationMark->GetGameObject(), true);
  ExclamationMark->Play();
  // The exclamation animation's event sounds the call.
  if (_enemyAgent) _enemyAgent->SetSeePlayerTrigger();
}

void EnemyAI::StopSleepEffect() {
  if (!IsPlaying(Sleeping)) return;
  Sleeping->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
  Show(&Sleeping->GetGameObject(), false);
}

// --- per frame ---

void EnemyAI::Update() {
  if (_behaviours == Behaviour::Chasing) {
    DoChasing();
  } else if (_behaviours == Behaviour::Idle) {
    DoIdle();
  }
}

void EnemyAI::DoIdle() {
  if (Sleeping == nullptr || IsPlaying(Sleeping) || !_isSleeping) return;
  Show(&Sleeping->GetGameObject(), true);
  Sleeping->Play();
  _isSleeping = false;
}

void EnemyAI::DoChasing() {
  if (!Player) return;
  // Time counts only beyond reach, and OnSeen zeroes it: with a limit of 2 and frames of 0.02
  // seconds, about 100 frames in a row without sight end the chase.
  if (Vector3::Distance(GetTransform().Position(), Player->GetTransform().Position()) > CatchDistance) {
    _chasingTime += GetWorld().Time().DeltaTime();
    if (_chasingTime >= TimeBeforeStopChase) {
      if (_enemyAgent) _enemyAgent->CancelMove(true);
      _seePlayer = false;
      _chasingTime = 0;
      Become(Behaviour::StopChasing);
      // A cancelled walk raises no OnEnemyStopMoving, so its end is handled by a direct call;
      // StopChasing must be set first, as it selects the looking around.
      MoveIsFinish();
    }
  } else {
    engine::Log::Info("Catch enemy pos: " + Helper::VectorText(Here()));
    CatchPlayer();
  }
}

void EnemyAI::CatchPlayer() {
  if (_enemyAgent) _enemyAgent->CancelMove(false);
  // An avatar already dead is not caught again; the walk is cancelled but the behaviour stays.
  if (_playerAgent && _playerAgent->ActionState() == Agent::AgentActionState::Dead) return;
  EnemyEvents::OnEnemyCatchPlayer.Raise(Here());
  const Vector3 avatar = Player->GetTransform().LocalPosition();
  const Vector3 gap = avatar - Here();
  // Enemy at x 1 and avatar at x 1.4: the gap of 0.4 is within 0.5, so the enemy moves back by
  // 0.24 to 0.76.
  if (gap.Magnitude() <= BackOffDistance) GetTransform().SetLocalPosition(Here() - gap * BackOff);
  if (_enemyAgent) _enemyAgent->PlayCatch(avatar);
  Become(Behaviour::CatchPlayer);
}

// --- chasing, patrolling, sleeping ---

void EnemyAI::GoToChasing() {
  if (DroneAgent* drone = DroneAgent::INSTANCE.Get()) {
    if (AgentSounds* sounds = drone->GetComponent<AgentSounds>()) sounds->PlayAlarm();
  }
  // An enemy already chasing needs no new start, and one whose _seePlayer was cleared during the
  // delay stays as it is. A waking one chases even if the avatar has left. The alarm above sounds
  // in all these cases.
  if (_behaviours == Behaviour::Chasing || (!_seePlayer && _behaviours != Behaviour::WakeUp)) return;
  StopSleepEffect();
  // A looking-around that went on would send the enemy home in the middle of the chase.
  _lookingFor.Stop();
  Become(Behaviour::Chasing);
  if (_enemyAgent) {
    _enemyAgent->SetNormalSpeed();
    if (Player) _enemyAgent->TryMoveTo(AvatarGridPosition());
  }
}

engine::Sequence EnemyAI::DelayedChase(float delay) {
  co_await engine::WaitForSeconds{delay};
  // Cleared before GoToChasing, whose Become stops _chasingDelay on leaving Idle and would
  // otherwise stop this very sequence.
  _chasingDelay = {};
  GoToChasing();
}

engine::Sequence EnemyAI::WakeUpChase() {
  Catch = false;
  Show(SleepyView, false);
  Show(PatrolView, true);
  co_await WaitForAnimation();
  _chasingDelay = {};
  GoToChasing();
}

engine::Sequence EnemyAI::ChaseAtStart() {
  co_await engine::WaitUntil(Playing);
  GoToChasing();
}

void EnemyAI::GoToPatrol(Vector3 end) {
  StopSleepEffect();
  Become(Behaviour::Patrol);
  if (_enemyAgent) {
    _enemyAgent->SetPatrolSpeed();
    _enemyAgent->TryMoveTo(Helper::RoundToHalf(end));
  }
}

engine::Sequence EnemyAI::PatrolAtStart(Vector3 end) {
  co_await engine::WaitUntil(Playing);
  // SetUp left PatrolWay true and this first leg goes to the end, so it turns false;
  // WaitBeforeMoving then picks the start, turns it true, and picks the end next.
  PatrolWay = !PatrolWay;
  GoToPatrol(end);
}

engine::Sequence EnemyAI::WaitBeforeMoving(float t) {
  co_await engine::WaitForSeconds{t};
  // The avatar may have been seen during the pause; a new leg would then break into the chase.
  if (_behaviours != Behaviour::Patrol) co_return;
  GoToPatrol(PatrolWay ? EndGridPoint : StartGridPoint);
  PatrolWay = !PatrolWay;
}

void EnemyAI::GoToSleeping() {
  _behaviours = Behaviour::Sleeping;
  if (Sleeping == nullptr || IsPlaying(Sleeping)) return;
  Show(&Sleeping->GetGameObject(), true);
  Sleeping->Play();
  _isSleeping = false;
}

// --- the end of a walk, giving up ---

void EnemyAI::MoveIsFinish() {
  switch (_behaviours) {
    case Behaviour::StopChasing:
      StartLookingFor();
      break;
    case Behaviour::Chasing:
      if (_seePlayer) {
        // The chase resumes through detection, after the delay.
        Become(Behaviour::Idle);
        LookAtPost();
      } else {
        _chasingTime = 0;
        StartLookingFor();
      }
      break;
    case Behaviour::Patrol:
      StartSequence(WaitBeforeMoving(PatrolPause));
      break;
    // An Idle enemy arriving back at its post ends here and turns to its first facing.
    default:
      Become(Behaviour::Idle);
      LookAtPost();
      break;
  }
  if (_behaviours == Behaviour::Idle || _behaviours == Behaviour::Sleeping) LookAtPost();
}

void EnemyAI::PlayIsOnPlatform(ActionableIds::ID /*id*/) {
  if (_behaviours != Behaviour::Chasing) return;
  if (_enemyAgent) _enemyAgent->CancelMove(true);
  StartLookingFor();
}

// The handle lets OnSeen and GoToChasing stop the looking around when the avatar turns up again.
void EnemyAI::StartLookingFor() { _lookingFor = StartSequence(LookingForPlayer()); }

// The behaviour is chosen before the walk home because MoveIsFinish reads it on arrival: Patrol
// pauses and starts the next leg, Idle turns to the post. A woken sleeper comes home as Idle.
engine::Sequence EnemyAI::LookingForPlayer() {
  Become(Behaviour::LookingFor);
  if (_enemyAgent) _enemyAgent->PlayLostTracks();
  co_await WaitForAnimation();
  if (_previousBehaviours == Behaviour::Patrol) {
    GoToPatrol(EndGridPoint);
    // The walk back ends at the patrol's start, so the next leg goes to its end; otherwise a
    // patrol lost on its way out would stand still at its start for good.
    PatrolWay = true;
  } else {
    Become(Behaviour::Idle);
  }
  // Back to its post.
  if (_enemyAgent) _enemyAgent->TryMoveTo(_startPos);
}

engine::Sequence EnemyAI::WaitForAnimation() {
  // Without an agent this wait never ends, so the line below can use the agent unchecked.
  co_await engine::WaitUntil([this] { return _enemyAgent && _enemyAgent->GetCurrentAnimLength() > 0; });
  co_await engine::WaitForSeconds{_enemyAgent->GetCurrentAnimLength()};
}

void EnemyAI::LookAtPost() {
  if (_enemyAgent) _enemyAgent->SetLookAtPosNoRotation(_startRot);
}

// Callers must have made sure that Player is set; Detect and GoToChasing check it.
Vector3 EnemyAI::AvatarGridPosition() const { return Helper::RoundToHalf(Player->GetTransform().LocalPosition()); }

Vector3 EnemyAI::Here() const { return GetTransform().LocalPosition(); }

}  // namespace padvinder
