#pragma once
// A character that moves on the grid: the avatar, the enemies and the drone. It walks a path
// from the navigator one grid step at a time, drives its animations through its animation
// manager and runs the special moves that grid points ask for (teleport, jump, boost). Its action
// state is a small state machine advanced by these operations and by the animation controller's
// start and end notifications; arriving on a point may chain an action (agent_actions.cpp).
//
// Positions are local positions in the level root's frame, which are grid positions. Every timed
// operation is a sequence of this component; they coordinate only through the action state and
// the handles below.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "grid/actionable_ids.h"
#include "grid/grid_point.h"
#include "grid/grid_search.h"
#include "platform/component.h"
#include "platform/curve.h"
#include "platform/event.h"
#include "platform/fields.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/sequence.h"

namespace engine {
class Animator;
class AimConstraint;
class GameObject;
class ParticleSystem;
class RotationConstraint;
class Transform;
}  // namespace engine

namespace padvinder {

class ActionableBehavior;
class AgentSounds;
class AnimationEnd;
class AnimationManager;
class AnimationStart;

class Agent : public engine::Component {
 public:
  using ID = ActionableIds::ID;
  using ActionableType = ActionableIds::ActionableType;

  enum class AgentActionState : std::int32_t {
    Spawn = 0,         // appearing at level start
    Idle = 1,          // standing; ready for a new command
    MoveStart = 2,     // first step of a walk, or a single step
    Moving = 3,        // a middle step of a walk
    MoveEnd = 4,       // last step of a walk
    TeleportUp = 5,    // leaving through a teleporter
    TeleportDown = 6,  // arriving from a teleporter (also after Spawn)
    Lever = 7,         // pulling or pushing a lever
    BoostStart = 8,    // boost wind-up
    Boosting = 9,      // sliding on a boost
    BoostEnd = 10,     // boost stop
    JumpStart = 11,    // jump wind-up
    Jumping = 12,      // in the air
    JumpEnd = 13,      // landing
    Dead = 14,         // caught
  };
  // What the agent may do; without Jump, Boost or Teleport it ignores those pads, without
  // Trigger it does not switch level objects by stepping on trigger points.
  enum class Capabilities : std::int32_t { Move = 1, Jump = 2, Boost = 4, Teleport = 8, Trigger = 16 };
  // The role of one step within a walk.
  enum class PathState : std::int32_t { start = 0, middle = 1, end = 2, boost = 3, singleStep = 4, samePosition = 5 };
  enum class AgentType : std::int32_t { enemy = 0, player = 1, drone = 2 };

  struct AgentParticles {
    engine::ParticleSystem* WalkParticle = nullptr;
    engine::ParticleSystem* BoostParticle = nullptr;
    std::vector<engine::ParticleSystem*> TeleportParticle;
    engine::ParticleSystem* Spawn = nullptr;

    void Fields(engine::FieldVisitor& f);
  };

  struct AgentParameters {
    // Step progress per second, in curve-time units.
    float MoveSpeed = 4.5f;
    // Weight of the model's previous heading in its turning blend; 0 turns at once.
    float RotationSpeed = 10;
    // Factor on MoveSpeed for steps longer than half a unit.
    float DiagonalSpeedMultiplier = 0.75f;
    float JumpSpeed = 3;
    float JumpHeigth = 0;  // not used
    // Logarithm base of the jump length.
    float JumpLengthMultiplier = 4;
    // The agent may chain actions on arrival.
    bool CanChain = true;
    // Easing of the first step, of the last step, of a boost slide.
    engine::AnimationCurve CurveStart = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve CurveEnd = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve CurveBoost = engine::AnimationCurve::Linear(0, 0, 1, 1);
    // Horizontal progress and height profile of a jump.
    engine::AnimationCurve curveJumpForward = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve curveJumpHeigth = engine::AnimationCurve::Linear(0, 0, 1, 1);
    AgentParticles Particles;
    AgentType Type = AgentType::player;
    Capabilities CapabilitiesMask = Capabilities::Move;

    void Fields(engine::FieldVisitor& f);
  };

  // Offsets of the facing rig and of an agent standing on a teleporter pad.
  static constexpr float AimDistance = 0.5f;
  static constexpr float TeleporterHeight = 0.17f;

  AgentParameters Parameters;
  // Raised when the avatar switches the platforms of an identifier bit, whether or not it stands
  // on one.
  engine::Event<ID> OnPlatform;

  [[nodiscard]] AgentActionState ActionState() const { return _actionState; }
  void SetActionState(AgentActionState state) { _actionState = state; }
  [[nodiscard]] bool Can(Capabilities capability) const;

  // Walks to a grid position, rerouting a walk in progress. False (logged) when there is no way.
  bool TryMoveTo(engine::Vector3 targetPosition);
  // Walks a ready path (first step at the back); only when Idle.
  void TryFollowPath(const NavigationPath& navigationStack);
  // Stops everything that moves the agent, except a jump; snaps it onto the lattice if asked.
  virtual void CancelMove(bool snapAgent);
  // Empties the navigation stack and drops it.
  void ClearPath();
  // Length of the animation state being played, 0 between states.
  [[nodiscard]] float GetCurrentAnimLength() const;

  // The animation controller's start and end notifications.
  void AnimationStarted();
  void AnimationEnded();

  // The walk sequence over the navigation stack; with `instant` the agent is put at once on the
  // path's end.
  virtual engine::Sequence FollowPath(bool instant);
  virtual engine::Sequence Teleport(engine::Vector3 position);
  virtual engine::Sequence DebugTeleport(engine::Vector3 position);
  virtual engine::Sequence Boost(engine::Vector3 direction);
  virtual engine::Sequence JumpTo(engine::Vector3 target, engine::Vector3 from);
  // Kept for old callers; they always fail.
  [[noreturn]] virtual void DoAction(ID id);
  [[noreturn]] void EndOfAction();
  [[noreturn]] void WaitDuringAction();
  // An action finished with `state`; the avatar tells the drone.
  virtual void ActionFinish(AgentActionState state);

  // --- chain actions (agent_actions.cpp) ---
  // Whether arriving on `gp` chains an action; notes the last point whose action was used.
  bool CheckChainAction(GridPoint& gp);
  void ChainAction(GridPoint& gp, bool ExecuteImmediately);
  // A trigger point with mask `id` was stepped on.
  void SteppedOnTriggerPoint(ID id);
  // Switches what is registered under `id`; false when nothing is.
  bool TriggerActionable(ID id, bool force);
  // Switches the actionables of `type` under `id`, from those TriggerActionable took.
  void TriggerActionableWithID(ActionableType type, ID id, bool force);

  // --- the facing rig ---
  // The drone turns its body with these itself; other agents leave them to the rig.
  [[nodiscard]] engine::AimConstraint* aimConstraint() const { return _aimConstraint.Get(); }
  [[nodiscard]] engine::RotationConstraint* rotationConstraint() const { return _rotationConstraint.Get(); }
  // Switches both rig rotations; switched on, the aim goes back ahead of the agent, switched off,
  // the model's own turn is cleared.
  void ActiveConstraint(bool active);
  [[nodiscard]] AnimationManager* AnimManager() const { return _animManager.Get(); }

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  virtual void StartMove(const NavigationPath& navigationPath) = 0;
  virtual void FinishMove() = 0;

  [[nodiscard]] bool SamePosition() const { return _samePosition; }
  void SetSamePosition(bool same) { _samePosition = same; }
  [[nodiscard]] const std::optional<NavigationPath>& NavigationStack() const { return _navigationStack; }

 private:
  // One step to `point` (the walk's and the boost's).
  engine::Sequence MoveTo(const GridPoint& point, PathState state);
  // Chooses the role of the step to `g`, of the walk over `path`, and starts its animation.
  void ClassifyStep(const GridPoint& g, const NavigationPath& path, PathState& state);
  void SetUpFacingRig();
  void Finish(AgentActionState state);
  void RestartIdleWatchdog();
  engine::Sequence IdleWatchdog();
  engine::Sequence TeleportEffectForward();
  engine::Sequence TeleportEffectBackward(float from);
  engine::Sequence FadeOutBoostSound();
  void SetEmission(engine::ParticleSystem* effect, bool on);
  void SetTeleportEffects(bool on);
  void PutAt(engine::Vector3 position);
  [[nodiscard]] engine::Vector3 Here() const;
  [[nodiscard]] GridPoint* PointAt(engine::Vector3 position) const;

  // agent_actions.cpp; the switches return how many actionables they selected.
  [[nodiscard]] bool TriggerChains(ID mask);
  std::size_t SwitchPlatforms(ID id);
  std::size_t SwitchDoors(ID id);
  std::size_t SwitchLevers(ID id, bool force);
  std::size_t SwitchTutos(ID id);
  std::size_t SwitchLightCasters(bool force);
  void SetGridPoints(const ActionableBehavior& actionable, bool enabled) const;
  [[nodiscard]] bool StandsOn(engine::Vector3 position) const;

  AgentActionState _actionState = AgentActionState::Spawn;
  engine::Ref<AnimationManager> _animManager;
  engine::Ref<AgentSounds> _soundEffect;
  // The character's model, which the facing rig turns.
  engine::Ref<engine::GameObject> _model;
  engine::Ref<engine::AimConstraint> _aimConstraint;
  engine::Ref<engine::RotationConstraint> _rotationConstraint;

  engine::SequenceHandle _walk;
  engine::SequenceHandle _teleport;
  engine::SequenceHandle _jump;
  engine::SequenceHandle _boost;
  engine::SequenceHandle _idleWatchdog;
  engine::SequenceHandle _teleportEffect;

  std::optional<NavigationPath> _navigationStack;
  // The point the step under way goes to, while one is.
  GridPoint* _stepTarget = nullptr;
  GridPoint* _lastPoint = nullptr;
  engine::Vector3 _lastGridPointUse;
  bool _samePosition = false;

  engine::Ref<engine::Animator> _subscribedAnimator;
  std::vector<AnimationStart*> _animStartBheviours;
  std::vector<AnimationEnd*> _animEndBheviours;

  // The actionables registered under the bit being switched; every selection of the rules reads
  // this list, those of nested calls for other bits too.
  static inline std::vector<engine::Ref<ActionableBehavior>> _actionables;
};

[[nodiscard]] constexpr Agent::Capabilities operator|(Agent::Capabilities a, Agent::Capabilities b) {
  return static_cast<Agent::Capabilities>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

}  // namespace padvinder
