#pragma once
// The avatar's animation bridge: the walking-blend ramps at the avatar's speed, its death, and
// an idle fidget when it has stood still for a while (the camera turns around it meanwhile).

#include "agents/animation_manager.h"
#include "agents/camera_mode_control.h"

namespace padvinder {

class PlayerAnimationController final : public AnimationManager {
 public:
  // Seconds standing idle before the next fidget; drawn anew after each one.
  float TimeBeforeActionIdle = 8;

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

  [[nodiscard]] bool FidgetRunning() const { return _doActionIdle.IsRunning(); }

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Update() override;
  engine::Sequence StartRun() override;
  engine::Sequence EndRun() override;

 private:
  engine::Sequence ActionIdle();
  void SetCameraMode(CameraModeControl::CameraMode mode) const;

  engine::SequenceHandle _doActionIdle;
  float _idleTime = 0;
};

}  // namespace padvinder
