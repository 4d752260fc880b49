#pragma once
// An enemy's behaviour: it guards its post, patrols between two grid points or sleeps; it
// watches a narrow view cone ahead of it at eye height; when it sees the avatar it shows its
// exclamation mark, sounds the drone's alarm and chases the avatar along grid paths, renewing
// the path every frame it sees it; it gives up after a while out of sight (or at once when the
// avatar switches platforms), looks around and walks back to its post; within reach it catches
// the avatar (EnemyEvents::OnEnemyCatchPlayer), which dies. Moves go through the EnemyAgent on
// the same object.
//
//   Idle --seen, DelayBeforChasing later--> Chasing      Patrol --seen--> Chasing
//   Sleeping --avatar within DistToCatch--> WakeUp --wake animation--> Chasing
//   Chasing --out of sight TimeBeforeStopChase, or platforms switched--> StopChasing/LookingFor
//   Chasing --path ends in sight--> Idle                 Chasing --within reach--> CatchPlayer
//   LookingFor --lost-tracks animation--> Patrol or Idle, walking back to its post
//   LookingFor --seen--> Chasing                         CatchPlayer: until ResetPosition

#include <cstdint>

#include "grid/actionable_ids.h"
#include "platform/component.h"
#include "platform/fields.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/sequence.h"

namespace engine {
class Collider;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace padvinder {

class Agent;
class EnemyAgent;

class EnemyAI final : public engine::Component {
 public:
  enum class EnemyBehaviours : std::int32_t {
    Idle = 0,
    Patrol = 1,
    Chasing = 2,
    StopChasing = 3,
    Sleeping = 4,
    LookingFor = 5,
    WakeUp = 6,
    CatchPlayer = 7,
  };

  // What blocks the line of sight, whatever the scene says: layers 1, 2, 4, 5, 8, 9, 12 to 16, 18.
  static constexpr int SightBlockers = 0x5F336;
  // Eye height above the enemy's and the avatar's positions.
  static constexpr float EnemyHeight = 1.5f;
  // Highest and lowest the avatar may stand relative to the enemy and still be seen.
  static constexpr float SightHeight = 0.5f;
  // World distance at which a chasing enemy catches the avatar.
  static constexpr float CatchDistance = 0.8f;
  // Within this distance a catch backs the enemy off by BackOff of the gap.
  static constexpr float BackOffDistance = 0.5f;
  static constexpr float BackOff = 0.6f;
  // Pause at each end of a patrol.
  static constexpr float PatrolPause = 1;

  // Layers searched for the avatar.
  int PlayerLayerMask = 0;
  EnemyBehaviours StartBehaviour = EnemyBehaviours::Idle;
  // Layers that block the line of sight; set to SightBlockers when the enemy starts.
  int RaycastMask = SightBlockers;
  // The two ends of the patrol (grid positions); zero means unset.
  engine::Vector3 StartGridPoint;
  engine::Vector3 EndGridPoint;
  // The next patrol leg goes to EndGridPoint.
  bool PatrolWay = true;
  // Seconds from first sight to the chase for an enemy standing guard (or a sleeper woken
  // without the wake-up animation).
  float DelayBeforChasing = 1;
  // Seconds a chase goes on without seeing the avatar.
  float TimeBeforeStopChase = 2;
  // Whose forward is the view direction.
  engine::Transform* ViewParent = nullptr;
  engine::ParticleSystem* ExclamationMark = nullptr;
  engine::ParticleSystem* Sleeping = nullptr;
  // Detection radius in world units, and the full opening of the view cone in degrees.
  float ViewRange = 2.8f;
  float ViewAngle = 22.5f;
  // A sleeper notices an avatar that comes within DistToCatch.
  bool Catch = true;
  float DistToCatch = 1;
  // The awake and the sleeping view-cone visuals.
  engine::GameObject* PatrolView = nullptr;
  engine::GameObject* SleepyView = nullptr;
  // The avatar, found when detection starts.
  engine::Ref<engine::GameObject> Player;

  // Puts the enemy back to its start behaviour at its post; runs when it starts.
  void SetUp();
  // The checkpoint restart: back at StartGridPoint with the start behaviour.
  void ResetPosition();

  [[nodiscard]] EnemyBehaviours Behaviours() const { return _behaviours; }
  void SetBehaviours(EnemyBehaviours behaviours) { Become(behaviours); }
  // The avatar is seen now.
  [[nodiscard]] bool SeesPlayer() const { return _seePlayer; }

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  // Every change of behaviour after the set-up: leaving Idle stops a pending delayed chase.
  void Become(EnemyBehaviours next);
  engine::Sequence DetectionView();
  // One frame of detection: whether the avatar is seen, and what seeing it starts.
  void Detect();
  [[nodiscard]] bool Sees(const engine::Collider& avatar);
  void OnSeen();
  void DoIdle();
  void DoChasing();
  void CatchPlayer();
  void GoToChasing();
  void GoToPatrol(engine::Vector3 end);
  void GoToSleeping();
  void WatchViews();
  void MoveIsFinish();
  void PlayIsOnPlatform(ActionableIds::ID id);
  void ListenToPlatforms(bool listen);
  void StartLookingFor();
  void ShowExclamationMark();
  void StopSleepEffect();
  void LookAtPost();

  engine::Sequence DelayedChase(float delay);
  engine::Sequence WakeUpChase();
  engine::Sequence ChaseAtStart();
  engine::Sequence PatrolAtStart(engine::Vector3 end);
  engine::Sequence WaitBeforeMoving(float t);
  engine::Sequence LookingForPlayer();
  // Until the current animation has a length, then that long.
  engine::Sequence WaitForAnimation();
  [[nodiscard]] engine::Vector3 AvatarGridPosition() const;
  [[nodiscard]] engine::Vector3 Here() const;

  EnemyBehaviours _behaviours = EnemyBehaviours::Idle;
  EnemyBehaviours _previousBehaviours = EnemyBehaviours::Idle;
  float _chasingTime = 0;
  engine::Ref<EnemyAgent> _enemyAgent;
  engine::Ref<Agent> _playerAgent;
  bool _seePlayer = false;
  bool _isSleeping = false;
  engine::Vector3 _startRot;
  engine::Vector3 _startPos;

  engine::SequenceHandle _lookingFor;
  // The delayed chase of an enemy standing guard, or the wake-up chase: one at a time.
  engine::SequenceHandle _chasingDelay;
  engine::SequenceHandle _detectionView;
};

}  // namespace padvinder

template <>
struct engine::EnumNames<padvinder::EnemyAI::EnemyBehaviours> {
  static constexpr const char* Names[] = {"Idle",     "Patrol",     "Chasing", "StopChasing",
                                          "Sleeping", "LookingFor", "WakeUp",  "CatchPlayer"};
};
