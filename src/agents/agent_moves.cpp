// The special moves of an agent that grid pads ask for (teleport, boost, jump), the debug
// teleport, and cancelling whatever moves the agent.

#include <cmath>

#include "agents/agent.h"
#include "agents/agent_sounds.h"
#include "agents/animation_manager.h"
#include "grid/grid_movement.h"
#include "grid/helper.h"
#include "grid/level_manager.h"
#include "grid/nav_manager.h"
#include "platform/audio_source.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/particle_system.h"
#include "platform/transform.h"
#include "platform/world.h"

namespace padvinder {
namespace {

using State = Agent::AgentActionState;
using Type = GridPoint::PointTypeName;

// Seconds of the arrival before an arrival chains, of the jump wind-up, and of the teleport effect
// forward (at most) and backward.
constexpr double ArrivalPause = 0.4;
constexpr double JumpWindUp = 0.6;
constexpr float TeleportEffectLength = 15;
constexpr float TeleportEffectRewind = 2.6f;

// Where a cancelled agent is put: the half-unit lattice point nearest to it when the level has a
// point there; otherwise (half way along a stair step, rounding each axis on its own can land
// beside both ends) the nearer end of the step under way.
engine::Vector3 SnapSpot(engine::Vector3 here, const GridPoint* from, const GridPoint* to) {
  const engine::Vector3 snapped = Helper::RoundToHalf(here);
  const LevelManager* level = LevelManager::INSTANCE.Get();
  if (level == nullptr || level->LevelDictionary.contains(snapped)) return snapped;
  const GridPoint* nearer = from;
  if (to != nullptr &&
      (nearer == nullptr || (to->Position - here).Magnitude() < (nearer->Position - here).Magnitude())) {
    nearer = to;
  }
  return nearer != nullptr ? nearer->Position : snapped;
}
// Volume per second at which the boost sound fades out.
constexpr float BoostFadeRate = 6;

}  // namespace

// --- teleport ---

engine::Sequence Agent::Teleport(engine::Vector3 position) {
  if (!Can(Capabilities::Teleport)) {
    engine::Log::Info("[Tile] Can't teleport");
    co_return;
  }
  engine::Log::Info("[Tile] Can teleport !  FLAAHSH");
  _actionState = State::TeleportUp;
  if (_soundEffect) _soundEffect->PlayTeleportDeparture();
  if (_animManager) _animManager->PlayTeleport();
  _lastPoint = PointAt(position);
  const bool effects = !Parameters.Particles.TeleportParticle.empty();
  if (effects) {
    _teleportEffect.Stop();
    _teleportEffect = StartSequence(TeleportEffectForward());
  }

  // The departure animation's end brings the agent to TeleportDown.
  co_await engine::WaitUntil{[this] { return _actionState == State::TeleportDown; }};
  _teleportEffect.Stop();
  engine::Vector3 destination = position;
  if (_lastPoint != nullptr && _lastPoint->PointType == Type::teleporter) destination.y += TeleporterHeight;
  PutAt(destination);
  if (effects) _teleportEffect = StartSequence(TeleportEffectBackward(TeleportEffectRewind));

  co_await engine::WaitForSeconds{ArrivalPause};
  if (_soundEffect) _soundEffect->PlayTeleportArrival();
  // Arriving on a teleporter never sends the agent back.
  if (_lastPoint != nullptr && CheckChainAction(*_lastPoint) && _lastPoint->PointType != Type::teleporter) {
    ChainAction(*_lastPoint, true);
  }
}

engine::Sequence Agent::TeleportEffectForward() {
  SetTeleportEffects(true);
  for (float elapsed = 0; elapsed < TeleportEffectLength; elapsed += GetWorld().Time().DeltaTime()) {
    for (engine::ParticleSystem* effect : Parameters.Particles.TeleportParticle) {
      if (effect != nullptr) effect->Simulate(elapsed, false, true);
    }
    co_await engine::NextFrame{};
  }
}

engine::Sequence Agent::TeleportEffectBackward(float from) {
  SetTeleportEffects(true);
  for (float time = from; time > 0; time -= GetWorld().Time().DeltaTime()) {
    for (engine::ParticleSystem* effect : Parameters.Particles.TeleportParticle) {
      if (effect != nullptr) effect->Simulate(time, false, true);
    }
    co_await engine::NextFrame{};
  }
  SetTeleportEffects(false);
}

void Agent::SetTeleportEffects(bool on) {
  for (engine::ParticleSystem* effect : Parameters.Particles.TeleportParticle) {
    if (effect != nullptr) effect->GetGameObject().SetActive(on);
  }
}

// --- boost ---

engine::Sequence Agent::Boost(engine::Vector3 direction) {
  if (!Can(Capabilities::Boost)) {
    engine::Log::Info("[Tile] Can't bost !  woshee....");
    co_return;
  }
  engine::Log::Info("[Tile] Can boooost !  WOOOOSHHH");
  SetEmission(Parameters.Particles.BoostParticle, true);
  if (_animManager) _animManager->SetLookAtPos(Here() + direction);
  // A boost chained from a boost slides on without a new wind-up.
  if (_actionState != State::Boosting) {
    _actionState = State::BoostStart;
    if (_animManager) _animManager->PlayBoost();
    if (_soundEffect) {
      if (engine::AudioSource* source = _soundEffect->Source()) source->SetLoop(true);
      _soundEffect->PlayBoost();
    }
    // The wind-up animation's end brings the agent to Boosting.
    co_await engine::WaitUntil{[this] { return _actionState == State::Boosting; }};
  }

  const NavManager* nav = NavManager::INSTANCE.Get();
  _lastPoint = nav != nullptr ? nav->GetLastPointInDirection(Here(), direction) : nullptr;
  if (_lastPoint != nullptr) {
    if (_animManager) _animManager->SetLookAtPos(_lastPoint->Position + direction);
    co_await MoveTo(*_lastPoint, PathState::boost);
    if (_lastPoint->PointType == Type::boost) {
      if (CheckChainAction(*_lastPoint)) ChainAction(*_lastPoint, true);
      co_return;
    }
  }

  SetEmission(Parameters.Particles.BoostParticle, false);
  co_await FadeOutBoostSound();
  if (_soundEffect) {
    if (engine::AudioSource* source = _soundEffect->Source()) source->SetLoop(false);
  }
  _actionState = State::BoostEnd;
  if (_animManager) _animManager->StopBoostLoop();
}

engine::Sequence Agent::FadeOutBoostSound() {
  const engine::Ref<engine::AudioSource> source = _soundEffect ? _soundEffect->Source() : nullptr;
  if (!source || !source->IsPlaying()) co_return;
  while (source && source->Volume() > 0) {
    source->SetVolume(source->Volume() - GetWorld().Time().DeltaTime() * BoostFadeRate);
    co_await engine::NextFrame{};
  }
  if (source) source->Stop();
}

// --- jump ---

engine::Sequence Agent::JumpTo(engine::Vector3 target, engine::Vector3 from) {
  if (!Can(Capabilities::Jump)) co_return;
  if (_animManager) _animManager->SetLookAtPos(target);
  _actionState = State::JumpStart;
  if (_animManager) _animManager->PlayStartJump();
  co_await engine::WaitForSeconds{JumpWindUp};
  if (_soundEffect) _soundEffect->PlayJump();
  // The wind-up animation's end brings the agent to Jumping.
  co_await engine::WaitUntil{[this] { return _actionState == State::Jumping; }};

  // The jump's length in steps of the logarithm base: 1 for 2 units with base 4, 2 for 4 units.
  // It lasts L / JumpSpeed seconds and rises in proportion to L.
  const engine::Vector3 leap = target - from;
  const float length = std::log(leap.SqrMagnitude()) / std::log(Parameters.JumpLengthMultiplier);
  if (std::isfinite(length) && length > 0 && Parameters.JumpSpeed > 0) {
    for (float p = 0; p <= 1; p += GetWorld().Time().DeltaTime() * Parameters.JumpSpeed / length) {
      const engine::Vector3 flat = from + leap * Parameters.curveJumpForward.Evaluate(p);
      const float height = from.y + leap.y * p + Parameters.curveJumpHeigth.Evaluate(p) * length;
      PutAt(engine::Vector3(flat.x, height, flat.z));
      co_await engine::EndOfFrame{};
    }
  } else {
    // A link of one unit or less has no flight; the agent lands at once.
    engine::Log::Error("[Tile] Jump from " + Helper::VectorText(from) + " to " + Helper::VectorText(target) +
                       " is too short to fly");
  }

  if (_actionState == State::Jumping) {
    _actionState = State::JumpEnd;
    if (_animManager) _animManager->StopJumpLoop();
  }
  PutAt(target);
  _lastPoint = PointAt(target);
  const auto* pad = dynamic_cast<const GridMovement*>(_lastPoint);
  if (pad != nullptr && pad->PointType == Type::jump && pad->LinkedGridPoint == from) {
    engine::Log::Info("Preventing death loop");
  }
}

// --- debug teleport ---

engine::Sequence Agent::DebugTeleport(engine::Vector3 position) {
  if (!Can(Capabilities::Teleport)) {
    engine::Log::Info("[Tile] Can't teleport");
    co_return;
  }
  engine::Log::Info("[Tile] Can teleport !  FLAAHSH");
  if (_navigationStack && !_navigationStack->empty()) {
    GridPoint* point = PointAt(position);
    _navigationStack->clear();
    if (point != nullptr) _navigationStack->push_back(point);
  }
  co_await engine::EndOfFrame{};
  PutAt(position);
  _lastGridPointUse = position;
  ActionFinish(State::Idle);
}

// --- cancelling ---

void Agent::CancelMove(bool snapAgent) {
  // A jump always lands.
  if (_actionState == State::JumpStart || _actionState == State::Jumping || _actionState == State::JumpEnd) return;
  if (_navigationStack) _navigationStack->clear();
  _walk.Stop();
  _boost.Stop();
  _teleport.Stop();
  _jump.Stop();
  _teleportEffect.Stop();
  const GridPoint* step = _stepTarget;
  _stepTarget = nullptr;
  SetEmission(Parameters.Particles.WalkParticle, false);
  SetEmission(Parameters.Particles.BoostParticle, false);
  SetTeleportEffects(false);

  engine::AudioSource* source = _soundEffect ? _soundEffect->Source() : nullptr;
  switch (_actionState) {
    case State::MoveStart:
    case State::Moving:
      if (_animManager) _animManager->PlayEndRun();
      break;
    case State::TeleportUp:
    case State::TeleportDown:
      if (_animManager) _animManager->StopEarlyTeleport();
      break;
    case State::BoostStart:
    case State::Boosting:
      if (source != nullptr) source->SetLoop(false);
      if (_animManager) _animManager->StopEarlyBoostLoop();
      break;
    case State::BoostEnd:
      if (source != nullptr) source->SetLoop(false);
      break;
    default:
      break;
  }
  if (snapAgent) PutAt(SnapSpot(Here(), _lastPoint, step));
}

}  // namespace padvinder
