/*
 * Turns what the avatar does into orders for the DroneAgent and sounds on the same object. The
 * avatar's start of a walk leads to MoveToPlayer and its finished action to GoToPlayerAfterAction,
 * and MoveStyle picks the order given in each. Both also reset the idle time that Update counts up
 * to the chirp. Judged actions take a separate path, through a delayed sequence.
 */
#include "characters/drone_ai.h"

#include "agents/agent_sounds.h"
#include "agents/player_agent.h"
#include "characters/character_level_control.h"
#include "characters/drone_agent.h"
#include "characters/drone_landing.h"
#include "grid/helper.h"
#include "grid/nav_manager.h"
#include "platform/camera.h"
#include "platform/transform.h"
#include "platform/world.h"

namespace padvinder {
namespace {

// Seconds between a judged player action and the drone's answer.
constexpr double ReactionDelay = 3;

}  // namespace

void DroneAI::Fields(engine::FieldVisitor& f) {
  f("TimeBeforeIdleSound", TimeBeforeIdleSound);
  f("PosGoOnStart", PosGoOnStart);
  f("MoveStyle", MoveStyle);
  f("Behaviours", _behaviours);
}

void DroneAI::Awake() {
  // Taken at once: the avatar may move before the controller hands it over.
  _droneAgent = GetComponent<DroneAgent>();
  _droneSound = GetComponent<AgentSounds>();
}

void DroneAI::Start() { StartSequence(WaitForPlayer()); }

// Waits across frames, because the level's controller may not exist yet, or may not have its
// avatar, when the drone starts.
engine::Sequence DroneAI::WaitForPlayer() {
  co_await engine::WaitUntil{[] {
    const CharacterLevelControl* control = CharacterLevelControl::Current();
    return control != nullptr && control->Player;
  }};
  Player = CharacterLevelControl::Current()->Player;
  // Zero stands for nowhere, so a Free drone cannot be sent to the origin itself. The move is
  // tried once; its result is not looked at.
  if (MoveStyle == DroneMoveStyle::Free && !(PosGoOnStart == engine::Vector3::zero) && _droneAgent) {
    _droneAgent->TryMoveTo(Helper::RoundToHalf(PosGoOnStart));
  }
}

// Each subscription here needs its match in OnDisable; a disabled drone hears none of these
// events.
void DroneAI::OnEnable() {
  PlayerAgent::OnPlayerStartMoving.Subscribe(this, &DroneAI::MoveToPlayer);
  PlayerAgent::OnActionDone.Subscribe(this, &DroneAI::GoToPlayerAfterAction);
  CharacterLevelControl::OnPlayerDoAction.Subscribe(this, &DroneAI::PlayerActionReaction);
}

void DroneAI::OnDisable() {
  PlayerAgent::OnPlayerStartMoving.Unsubscribe(this, &DroneAI::MoveToPlayer);
  PlayerAgent::OnActionDone.Unsubscribe(this, &DroneAI::GoToPlayerAfterAction);
  CharacterLevelControl::OnPlayerDoAction.Unsubscribe(this, &DroneAI::PlayerActionReaction);
}

void DroneAI::Update() {
  _idleTime += GetWorld().Time().DeltaTime();
  if (_idleTime < TimeBeforeIdleSound) return;
  // The chirp asks for the player's progress first, and may send the drone to show the way.
  if (_droneSound) _droneSound->PlayIdle();
  // Reset even without a sound component. With 45 seconds set and a quiet avatar, the chirps come
  // about 45 and 90 seconds in.
  _idleTime = 0;
}

// --- the avatar ---

void DroneAI::MoveToPlayer(const NavigationPath& navigationPath, bool samePlace) {
  if (!samePlace && _droneAgent) {
    if (MoveStyle == DroneMoveStyle::FollowPlayer) {
      _droneAgent->FollowPlayer(navigationPath);
    } else if (MoveStyle == DroneMoveStyle::Spawn) {
      _droneAgent->GoUp();
    }
  }
  // An avatar that stays in the same place gives the drone no order, but still counts as activity.
  _idleTime = 0;
}

void DroneAI::GoToPlayerAfterAction(engine::Vector3 playerLocalPos, bool samePlace, Agent::AgentActionState state) {
  // Arrived from a teleporter, the avatar stands raised on the pad.
  if (state == Agent::AgentActionState::TeleportDown) playerLocalPos.y -= Agent::TeleporterHeight;
  if (!samePlace && _droneAgent) {
    if (MoveStyle == DroneMoveStyle::Spawn) {
      _droneAgent->GoDown(playerLocalPos);
    } else if (MoveStyle == DroneMoveStyle::FollowPlayer) {
      // Ends the walk along the avatar's path first; the drone then heads for a point beside the
      // avatar instead of the avatar's own.
      _droneAgent->CancelMove(true);
      const NavManager* nav = NavManager::INSTANCE.Get();
      if (Player && nav != nullptr) {
        const engine::Vector3 avatar = Helper::RoundToHalf(Player->GetTransform().LocalPosition());
        _droneAgent->TryMoveTo(DroneLanding(*nav, avatar, engine::Camera::Main(GetWorld())));
      }
    }
  }
  _idleTime = 0;
}

// A new judgement replaces one still waiting: with actions at 0 and 2 seconds, only the second is
// answered, at 5 seconds.
void DroneAI::PlayerActionReaction(bool rightAction) {
  _reaction.Stop();
  _reaction = StartSequence(React(rightAction));
}

engine::Sequence DroneAI::React(bool rightAction) {
  co_await engine::WaitForSeconds{ReactionDelay};
  if (!_droneSound) co_return;
  if (rightAction) {
    _droneSound->PlayPositive();
  } else {
    _droneSound->PlayNegative();
  }
}

}  // namespace padvinder
