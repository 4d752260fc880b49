#pragma once
// The avatar's animation bridge: the walking-blend ramps at the avatar's speed, its death, and
// an idle fidget when it has stood still for a while (the camera turns around it meanwhile).
// It also poses the avatar's model after the animator each frame (Rig, pose_rig.h) and, when
// the avatar starts, dresses it in the colours saved for the boy or, with Girl, the girl.

#include "agents/animation_manager.h"
#include "agents/camera_mode_control.h"
#include "agents/pose_rig.h"

namespace padvinder {

class PlayerAnimationController final : public AnimationManager {
 public:
  // Seconds standing idle before the next fidget; drawn anew after each one.
  float TimeBeforeActionIdle = 8;
  // The model's parts the pose moves.
  PoseRig Rig;
  // Wears the girl's saved colours rather than the boy's.
  bool Girl = false;

  void PlayDeath();
  // The catch of a pickup (its "Collect" state plays the pickup sound).
  void PlayCollect();
  // Ends the fidget pose (the fidget clip's end).
  void StopActionIdle();
  void PlayBoost() override;
  void PlayLever(bool push, const engine::Transform& lever) override;
  void JumpEnd() override;
  void BoostEnd() override;
  void TeleportEnd() override;
  void LeverEnd() override;
  // The level is won: the avatar cheers from now on.
  void PlayVictory() { _cheering = true; }
  [[nodiscard]] bool Cheering() const { return _cheering; }

  [[nodiscard]] bool FidgetRunning() const { return _doActionIdle.IsRunning(); }

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  engine::Sequence StartRun() override;
  engine::Sequence EndRun() override;

 private:
  engine::Sequence ActionIdle();
  void SetCameraMode(CameraModeControl::CameraMode mode) const;

  engine::SequenceHandle _doActionIdle;
  float _idleTime = 0;
  bool _cheering = false;
};

}  // namespace padvinder
