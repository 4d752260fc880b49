#pragma once
// The agent of the player's avatar, one per level. On top of the shared movement it announces
// its walks and finished actions (the drone follows them), dies when an enemy catches it, and
// reacts to the level's trigger volumes by their tags: "Collectible" (a trophy), "Pickup" (flies
// into the score), "Checkpoint" (saved, then gone) and camera-focus zones (any other tag).

#include <memory>
#include <unordered_map>

#include "agents/agent.h"
#include "grid/grid_walkable.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/object.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace padvinder {

class AgentSounds;
class PlayerAnimationController;

class PlayerAgent final : public Agent {
 public:
  // The avatar of the running level.
  static inline engine::Ref<PlayerAgent> INSTANCE;
  // A walk starts: the points from the avatar's position to the one before the target (the
  // avatar's position on top), and whether it stays in place.
  static inline engine::Event<const NavigationPath&, bool> OnPlayerStartMoving;
  static inline engine::Event<bool> OnPlayerStopMoving;
  // An action finished: the avatar's grid position, whether its last walk stayed in place, and
  // the state that finished.
  static inline engine::Event<engine::Vector3, bool, AgentActionState> OnActionDone;
  // For the in-level menu: the avatar was caught (the caught screen shows), a pickup reached
  // the score.
  static inline engine::Event<> OnCaught;
  static inline engine::Event<> OnPickupCollected;

  // Height above the avatar that pickups spiral to.
  static constexpr float PickupHeight = 1;

  // An enemy caught the avatar; it looks at the enemy.
  void PlayDeath(engine::Vector3 posLookAt);
  void TeleportDebug(engine::Vector3 tpPos);
  // Spirals the pickup into the avatar, flies it to the score and counts it.
  engine::Sequence CollectPickUp(engine::Ref<engine::GameObject> pickup);

  engine::Sequence FollowPath(bool instant) override;
  void ActionFinish(AgentActionState state) override;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void StartMove(const NavigationPath& navigationPath) override;
  void FinishMove() override;

 private:
  // The point standing for the avatar's position at the top of an announced walk.
  [[nodiscard]] GridPoint* StartPoint(engine::Vector3 position);

  engine::Ref<PlayerAnimationController> _playerAnimationController;
  engine::Ref<AgentSounds> _playerSoundEffect;
  // Listeners may keep an announced walk after it ended, so its start points stay; one per
  // position.
  std::unordered_map<engine::Vector3, std::unique_ptr<GridWalkable>, engine::Vector3KeyHash, engine::Vector3KeyEqual>
      _startPoints;
};

}  // namespace padvinder
