#pragma once
// An enemy's agent: the shared grid movement, walked at patrol or chase speed, with the enemy's
// look direction, animations and sound. Its behaviour (guarding, patrolling, sleeping, chasing)
// is EnemyAI's, on the same object.

#include "agents/agent.h"
#include "platform/animation_event_receiver.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/object.h"

namespace padvinder {

class AgentSounds;
class EnemyAnimationController;

class EnemyAgent final : public Agent, public engine::AnimationEventReceiver {
 public:
  // Walking speed while patrolling; the configured MoveSpeed is the chase speed.
  float PatrolSpeed = 1;
  // A path starts, a path ends (not raised when a walk is cancelled or replaced).
  engine::Event<> OnEnemyStartMoving;
  engine::Event<> OnEnemyStopMoving;

  engine::Sequence FollowPath(bool instant) override;

  // Each looks at `playerPos` (a grid position) first.
  void PlayWakeup(engine::Vector3 playerPos);
  void PlayCatch(engine::Vector3 playerPos);
  void PlayLostTracks();
  void SetChaseTrigger();
  // The exclamation animation ("SeePlayer"), whose event sounds the call.
  void SetSeePlayerTrigger();
  void ResetAnimator();
  // The enemy's call when it has spotted the avatar.
  void PlaySeePlayer();
  // "PlaySeePlayer".
  bool OnAnimationEvent(std::string_view name) override;
  void SetPatrolSpeed();
  void SetNormalSpeed();

  // The look-at point relative to the enemy; zero without an animation controller.
  [[nodiscard]] engine::Vector3 GetLookAtPos() const;
  void SetLookAtPos(engine::Vector3 p);
  // Looks ahead along +z.
  void ResetLookAt();
  // Looks half a unit along the one of forward, back, right, left (world axes, tested in that
  // order) that `direction` leans to by more than 0.1; otherwise the look stays.
  void SetLookAtPosNoRotation(engine::Vector3 direction);
  // Walks a ready path (first step at the back); only when Idle.
  void FollowPlayer(const NavigationPath& navigationStack);

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Awake() override;
  void StartMove(const NavigationPath& navigationPath) override;
  void FinishMove() override;

 private:
  float _nonPatrolSpeed = 0;
  engine::Ref<EnemyAnimationController> _enemyAnimationController;
  engine::Ref<AgentSounds> _enemySoundEffect;
};

}  // namespace padvinder
