/*
 * FollowPath announces a walk before the shared movement runs and its end afterwards, and
 * SamePosition links the two so that a walk in place announces neither. Trigger volumes enter
 * through OnTriggerEnter, which handles most tags at once but gives a pickup its own sequence over
 * many frames. Other code listens through static events, and a catch by an enemy arrives the same
 * way.
 */
#include "agents/player_agent.h"

#include <algorithm>

#include "agents/agent_level_control.h"
#include "agents/agent_sounds.h"
#include "agents/animation_manager.h"
#include "agents/enemy_events.h"
#include "agents/player_animation_controller.h"
#include "grid/helper.h"
#include "level_objects/collectible.h"
#include "platform/audio_source.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/screen.h"
#include "platform/transform.h"
#include "platform/world.h"

namespace padvinder {
namespace {

// Degrees a pickup turns about the avatar per frame of its spiral, and how its pull grows.
constexpr float SpiralTurn = 4;
constexpr float SpiralPullStart = 0.0001f;
constexpr float SpiralPullGrowth = 0.001f;
constexpr float SpiralPullMost = 0.1f;
// Where the score is on screen (pixels from the left and from the top) and the depth it is
// flown to in front of the camera.
constexpr float ScoreX = 100;
constexpr float ScoreFromTop = 20;
constexpr float ScoreDepth = 10;

}  // namespace

void PlayerAgent::Start() {
  _playerAnimationController = GetComponent<PlayerAnimationController>();
  _playerSoundEffect = GetComponent<AgentSounds>();
  GetTransform().SetLocalPosition(Helper::RoundToHalf(GetTransform().LocalPosition()));
  // The first avatar keeps INSTANCE; a second one only logs a warning and does not replace it.
  if (!INSTANCE) {
    INSTANCE = this;
  } else if (INSTANCE.Get() != this) {
    engine::Log::Warning("Player instance issues");
  }
  if (engine::Transform* aim = GetTransform().Find("AimTarget")) aim->SetLocalPosition({0, 0, AimDistance});
}

void PlayerAgent::OnEnable() {
  Agent::OnEnable();
  // The event is static and outlives this avatar, so each subscription here needs its match in
  // OnDisable.
  EnemyEvents::OnEnemyCatchPlayer.Subscribe(this, &PlayerAgent::PlayDeath);
}

void PlayerAgent::OnDisable() {
  Agent::OnDisable();
  EnemyEvents::OnEnemyCatchPlayer.Unsubscribe(this, &PlayerAgent::PlayDeath);
}

// --- walks ---

engine::Sequence PlayerAgent::FollowPath(bool instant) {
  const auto& stack = NavigationStack();
  if (!stack || stack->empty()) co_return;
  const engine::Vector3 here = GetTransform().LocalPosition();
  // The back of the stack is the next point to walk to and the front is the target. If the next
  // point is where the avatar already stands, the walk stays in place.
  if (!(stack->back()->Position == here)) {
    SetSamePosition(false);
    // The walk as the drone follows it: from the avatar's position to the point before the
    // target.
    NavigationPath announced(stack->begin() + 1, stack->end());
    // With the stack [T, B, A] and the avatar at S, listeners get [B, A, S]: the target is dropped
    // and the start goes on top. A stack of only [T] gives [S].
    announced.push_back(StartPoint(here));
    StartMove(announced);
  } else {
    engine::Log::Info("same position");
    SetSamePosition(true);
  }
  co_await Agent::FollowPath(instant);
  // This must follow the awaited walk, as listeners take it as the avatar having stopped.
  FinishMove();
}

GridPoint* PlayerAgent::StartPoint(engine::Vector3 position) {
  // The lookup adds an empty entry for a new position, which is then filled. The map owns the
  // point and never drops it here, so the raw pointer handed out stays valid while the avatar
  // lives, even when the map grows.
  auto& point = _startPoints[position];
  if (!point) point = GridPoint::CreateGridPoint<GridWalkable>(GridPoint::PointTypeName::walkable, position);
  return point.get();
}

void PlayerAgent::StartMove(const NavigationPath& navigationPath) { OnPlayerStartMoving.Raise(navigationPath, false); }

void PlayerAgent::FinishMove() {
  // A walk in place was not announced, so its end is not either.
  if (!SamePosition()) OnPlayerStopMoving.Raise(false);
}

void PlayerAgent::ActionFinish(AgentActionState state) {
  OnActionDone.Raise(GetTransform().LocalPosition(), SamePosition(), state);
}

void PlayerAgent::TeleportDebug(engine::Vector3 tpPos) { StartSequence(DebugTeleport(tpPos)); }

// --- death ---

void PlayerAgent::PlayDeath(engine::Vector3 posLookAt) {
  CancelMove(true);
  SetActionState(AgentActionState::Dead);
  if (AnimationManager* anim = AnimManager()) anim->SetLookAtPos(posLookAt);
  if (_playerAnimationController) _playerAnimationController->PlayDeath();
  OnCaught.Raise();
}

// --- trigger volumes ---

void PlayerAgent::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& object = other.GetGameObject();
  // An object already marked for destruction, such as a checkpoint just saved, can still report a
  // contact and must not count twice.
  if (object.DestroyPending()) return;
  AgentLevelControl* control = AgentLevelControl::Current();
  if (object.CompareTag("Collectible")) {
    engine::Log::Info("Got collectible !");
    if (_playerSoundEffect) _playerSoundEffect->PlayCollectiblePick();
    // The collider may sit on a child of the object that holds the Collectible.
    if (auto* collectible = object.GetComponentInParent<Collectible>()) collectible->GetCollectible();
  } else if (object.CompareTag("Pickup")) {
    StartSequence(CollectPickUp(&object));
  } else if (object.CompareTag("Checkpoint")) {
    if (control != nullptr) control->SaveCheckpoint(object.GetTransform().LocalPosition());
    GetWorld().Destroy(&object);
  } else if (control != nullptr) {
    control->SetCameraFocus(object.GetTransform().LocalPosition(), object.GetTransform().LocalEulerAngles(), other);
  }
}

engine::Sequence PlayerAgent::CollectPickUp(engine::Ref<engine::GameObject> pickup) {
  if (!pickup) co_return;
  // With its colliders off, the pickup cannot trigger a second collection while it circles the
  // avatar.
  for (engine::Collider* collider : pickup->GetComponents<engine::Collider>()) collider->SetEnabled(false);

  // Spiral in to the point above the avatar, faster and faster.
  const auto above = [this] { return GetTransform().Position() + engine::Vector3::up * PickupHeight; };
  float pull = SpiralPullStart;
  // The pickup is checked again after each frame, since it may be destroyed while the sequence
  // waits. The target point is also read anew, so the spiral follows a moving avatar.
  while (pickup && engine::Vector3::Distance(pickup->GetTransform().Position(), above()) > 0.1f) {
    engine::Transform& t = pickup->GetTransform();
    const engine::Vector3 pivot = GetTransform().Position();
    const engine::Quaternion turn = engine::Quaternion::AngleAxis(SpiralTurn, engine::Vector3::up);
    // Turning the offset from the avatar moves the pickup around it; at 4 degrees a frame, a full
    // circle takes 90 frames.
    t.SetPosition(pivot + turn * (t.Position() - pivot));
    t.SetRotation(turn * t.Rotation());
    t.SetPosition(engine::Vector3::Lerp(t.Position(), above(), pull));
    // The pull counts frames, not seconds: from 0.0001 it grows by 0.001 a frame and reaches its
    // cap of 0.1 after 100 frames.
    pull = std::min(pull + SpiralPullGrowth, SpiralPullMost);
    co_await engine::NextFrame{};
  }

  // Then up to the score in the screen's top left corner.
  if (_playerAnimationController) _playerAnimationController->PlayCollect();
  if (pickup) {
    if (auto* sound = pickup->GetComponent<engine::AudioSource>()) sound->Play();
  }
  const engine::Ref<engine::Camera> camera = engine::Camera::Main(GetWorld());
  if (pickup && camera) {
    const engine::Vector3 from = camera->WorldToScreenPoint(pickup->GetTransform().Position());
    const auto height = static_cast<float>(GetWorld().Service<engine::Screen>().Height());
    // Screen y counts up from the bottom, so on a screen 1080 pixels high the score lies at y =
    // 1060.
    const engine::Vector3 score(ScoreX, height - ScoreFromTop, ScoreDepth);
    for (float time = 0; time < 1 && pickup && camera;
         time = engine::Mathf::MoveTowards(time, 1, GetWorld().Time().DeltaTime())) {
      engine::Transform& t = pickup->GetTransform();
      // The path is laid out in screen space and turned back into a world point each frame, so it
      // still leads to the score when the camera moves.
      const engine::Vector3 target = camera->ScreenToWorldPoint(from + (score - from) * time);
      // The pickup covers a tenth of the remaining way each frame and trails the target. The
      // flight ends after one second of game time, not on arrival.
      t.SetPosition(t.Position() + (target - t.Position()) * 0.1f);
      co_await engine::NextFrame{};
    }
  }
  // Raised once for each pickup that entered the spiral, even if the object or the camera was gone
  // before the flight ended.
  OnPickupCollected.Raise();
  if (pickup) GetWorld().Destroy(pickup.Get());
}

}  // namespace padvinder
