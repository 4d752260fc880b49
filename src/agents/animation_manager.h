#pragma once
// The bridge between an agent and its character's animation controller: turns agent actions into
// parameter changes, ramps the walking blend ("WalkBlend": 0 standing, 1 running, below 0 an idle
// fidget), and keeps the character facing its look-at point through the agent's facing rig. The
// player, the enemies and the drone each have their own kind.

#include "platform/animator.h"
#include "platform/component.h"
#include "platform/curve.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/sequence.h"

namespace engine {
class Transform;
}

namespace padvinder {

class Agent;

class AnimationManager : public engine::Component {
 public:
  // Turning rate of the drone.
  float RotationDamping = 10;
  // The character may turn toward its look-at point.
  bool CanTurn = true;
  // The aim object of the agent's facing rig, placed at the look-at point.
  engine::Transform* AimTarget = nullptr;
  // Shape of the walking-blend ramp, set per step by the agent.
  engine::AnimationCurve MoveCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  // The look-at point, relative to the character (a world position for the drone).
  engine::Vector3 LookAtPos;
  // Length of the animation state being played, 0 between states.
  float CurrentAnimTime = 0;

  // Looks at a grid position.
  void SetLookAtPos(engine::Vector3 pos);
  // Looks at a point given relative to the character.
  void SetLookAtLocal(engine::Vector3 position);

  // The walking-blend ramps: up at the start of a run (then down again for a single step), down
  // at its end.
  void PlayStartRun(bool singleStep);
  void PlayEndRun();

  virtual void PlayLever(bool push, const engine::Transform& lever);
  virtual void PlayTeleport();
  virtual void PlayBoost();
  virtual void PlayStartJump();
  virtual void StopJumpLoop();
  virtual void StopBoostLoop();
  void StopEarlyBoostLoop();
  void StopEarlyJumpLoop();
  void StopEarlyTeleport();
  void TeleportIsFinish();
  void LeverStopEarly();
  // Receivers for the ends of the jump, boost, teleport and lever clips.
  virtual void JumpEnd();
  virtual void BoostEnd();
  virtual void TeleportEnd();
  virtual void LeverEnd();

  [[nodiscard]] engine::Animator* GetAnimator() const { return _animator.Get(); }
  [[nodiscard]] float MoveTime() const { return _moveTime; }

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Awake() override;
  void Update() override;
  virtual engine::Sequence StartRun() = 0;
  virtual engine::Sequence EndRun() = 0;

  // The ramp rate per second and whether the ramps write "WalkBlend".
  [[nodiscard]] virtual float RampRate() const;
  [[nodiscard]] virtual bool WritesWalkBlend() const { return true; }
  // _moveTime up to 1 and down to 0, one frame at a time.
  engine::Sequence RampUp();
  engine::Sequence RampDown();
  // Starts the end ramp from the start ramp's end (PlayEndRun would stop the ramp it runs in).
  void ChainEndRamp();

  void SetFloat(const char* name, float value) const;
  void SetInteger(const char* name, int value) const;
  void SetBool(const char* name, bool value) const;
  void SetTrigger(const char* name) const;
  [[nodiscard]] float GetFloat(const char* name) const;

  engine::Ref<engine::Animator> _animator;
  engine::Ref<Agent> _agent;
  float _moveTime = 0;
  bool _singleStep = false;
  engine::SequenceHandle _startRun;
  engine::SequenceHandle _endRun;
};

}  // namespace padvinder
