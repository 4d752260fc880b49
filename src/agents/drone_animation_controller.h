#pragma once
// The drone's animation bridge: its eyes change now and then, it turns toward its look-at point
// by itself while it flies (CanTurn) and through its facing rig while it walks the grid. Its
// ramps keep the walking pace without a walking blend.

#include "agents/animation_manager.h"

namespace padvinder {

class DroneAnimationController final : public AnimationManager {
 public:
  // Comes down beside the avatar at this grid position, facing it.
  void PlayGoDown(engine::Vector3 worldPlayerPos);
  void PlayGoUp() {}

 protected:
  void Update() override;
  engine::Sequence StartRun() override;
  engine::Sequence EndRun() override;
  [[nodiscard]] bool WritesWalkBlend() const override { return false; }

 private:
  void Blink();
  void Turn();

  // Seconds between two looks of the eyes.
  float _timerBeforeAction = 5;
  float _timer = 0;
};

}  // namespace padvinder
