#pragma once
// An enemy's animation bridge: the walking-blend ramps at its own rate, and its catch, wake-up,
// lost-tracks, chase and reset animations. After its animator each frame it poses the enemy's
// model (Rig, pose_rig.h) and shows the mark over its head that says what it is up to: Alert
// (a "!") while it is startled and chasing and a moment after, Search (a "?") while it looks for
// lost tracks; a mark pops up when it appears.

#include "agents/animation_manager.h"
#include "agents/pose_rig.h"

namespace padvinder {

class EnemyAnimationController final : public AnimationManager {
 public:
  // Ramp rate per second; the enemy sets it to its move speed when it starts.
  float Speed = 4.5f;
  PoseRig Rig;
  engine::GameObject* Alert = nullptr;
  engine::GameObject* Search = nullptr;

  void PlayCatch();
  void PlayWakeup();
  void PlayLostTracks();
  void ChaseTrigger();
  void ResetAnimator();

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void LateUpdate() override;
  engine::Sequence StartRun() override;
  engine::Sequence EndRun() override;
  [[nodiscard]] float RampRate() const override { return Speed; }

 private:
  // Shows `mark` or hides it; `_markTime` counts the seconds `_shownMark` has been up.
  void ShowMark(engine::GameObject* mark, bool shown);

  static constexpr float AlertHoldSeconds = 1.5f;
  float _markTime = 0;
  float _alertHold = 0;
  const engine::GameObject* _shownMark = nullptr;
};

}  // namespace padvinder
