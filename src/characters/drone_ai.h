#pragma once
// What the drone does when the avatar moves: in style Spawn it flies up out of view when a walk
// starts and comes down beside the avatar when its action is done; in style FollowPlayer it walks
// the avatar's path with it; in style Free it goes once to PosGoOnStart and stays. It cheers or
// grumbles three seconds after a judged player action, and chirps (asking for the player's
// progress) after TimeBeforeIdleSound seconds without an avatar move or action.

#include <cstdint>

#include "agents/agent.h"
#include "platform/component.h"
#include "platform/fields.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/sequence.h"

namespace padvinder {

class AgentSounds;
class DroneAgent;

class DroneAI final : public engine::Component {
 public:
  enum class DroneMoveStyle : std::int32_t { Spawn = 0, FollowPlayer = 1, Free = 2 };
  enum class DroneBehaviours : std::int32_t { Follow = 0, Stay = 1, ShowPath = 2 };

  // Seconds without an avatar move or action before the drone chirps.
  float TimeBeforeIdleSound = 45;
  // Where a Free drone goes when it starts (grid position); zero for nowhere.
  engine::Vector3 PosGoOnStart;
  DroneMoveStyle MoveStyle = DroneMoveStyle::Spawn;
  // The avatar's object, known once the game controller has it.
  engine::Ref<engine::GameObject> Player;

  // Level content may set it; the drone itself does not read it.
  [[nodiscard]] DroneBehaviours Behaviours() const { return _behaviours; }
  void SetBehaviours(DroneBehaviours behaviours) { _behaviours = behaviours; }
  [[nodiscard]] float IdleTime() const { return _idleTime; }

  // The avatar starts a walk over `navigationPath` (its position on top).
  void MoveToPlayer(const NavigationPath& navigationPath, bool samePlace);
  // The avatar finished an action at grid position `playerLocalPos`.
  void GoToPlayerAfterAction(engine::Vector3 playerLocalPos, bool samePlace, Agent::AgentActionState state);
  // A player action was judged right or wrong; the drone answers three seconds later.
  void PlayerActionReaction(bool rightAction);

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Sequence WaitForPlayer();
  engine::Sequence React(bool rightAction);

  DroneBehaviours _behaviours = DroneBehaviours::Follow;
  float _idleTime = 0;
  engine::Ref<DroneAgent> _droneAgent;
  engine::Ref<AgentSounds> _droneSound;
  engine::SequenceHandle _reaction;
};

}  // namespace padvinder

// Scene files name the styles ("FollowPlayer").
template <>
struct engine::EnumNames<padvinder::DroneAI::DroneMoveStyle> {
  static constexpr const char* Names[] = {"Spawn", "FollowPlayer", "Free"};
};
template <>
struct engine::EnumNames<padvinder::DroneAI::DroneBehaviours> {
  static constexpr const char* Names[] = {"Follow", "Stay", "ShowPath"};
};
