#pragma once
// An enemy's animation bridge: the walking-blend ramps at its own rate, and its catch, wake-up,
// lost-tracks, chase and reset animations.

#include "agents/animation_manager.h"

namespace padvinder {

class EnemyAnimationController final : public AnimationManager {
 public:
  // Ramp rate per second; the enemy sets it to its move speed when it starts.
  float Speed = 4.5f;

  void PlayCatch();
  void PlayWakeup();
  void PlayLostTracks();
  void ChaseTrigger();
  void ResetAnimator();

  void Fields(engine::FieldVisitor& f) override;

 protected:
  engine::Sequence StartRun() override;
  engine::Sequence EndRun() override;
  [[nodiscard]] float RampRate() const override { return Speed; }
};

}  // namespace padvinder
