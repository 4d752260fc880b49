#pragma once
// The drone's animation bridge: its eyes change now and then, it turns toward its look-at point
// by itself while it flies (CanTurn) and through its facing rig while it walks the grid. Its
// ramps keep the walking pace without a walking blend. After its animator each frame its Frame
// (the model under the turning body) bobs as it hovers and tilts into its flight, nose down
// going forward and banking sideways, and its two rotors spin.

#include "agents/animation_manager.h"

namespace padvinder {

class DroneAnimationController final : public AnimationManager {
 public:
  engine::Transform* Frame = nullptr;
  engine::Transform* RotorLeft = nullptr;
  engine::Transform* RotorRight = nullptr;
  float BobHeight = 0.05f;
  float BobSeconds = 1.6f;
  // Degrees of tilt per unit of speed, and the most.
  float TiltPerSpeed = 14;
  float MaxTilt = 22;
  float RotorDegreesPerSecond = 900;

  // The tilt the frame leans to at this velocity in the body's own axes (z forward, x to the right).
  [[nodiscard]] engine::Vector3 TiltFor(engine::Vector3 localVelocity) const;
  [[nodiscard]] engine::Vector3 Tilt() const { return _tilt; }

  void Fields(engine::FieldVisitor& f) override;

  // Comes down beside the avatar at this grid position, facing it.
  void PlayGoDown(engine::Vector3 worldPlayerPos);
  void PlayGoUp() {}

 protected:
  void Update() override;
  void LateUpdate() override;
  engine::Sequence StartRun() override;
  engine::Sequence EndRun() override;
  [[nodiscard]] bool WritesWalkBlend() const override { return false; }

 private:
  void Blink();
  void Turn();

  // Seconds between two looks of the eyes.
  float _timerBeforeAction = 5;
  float _timer = 0;
  // The frame's rest place, its tilt now, and where the drone was a frame ago.
  engine::Vector3 _frameRest;
  engine::Vector3 _tilt;
  engine::Vector3 _lastPosition;
  bool _flying = false;
  float _hoverTime = 0;
};

}  // namespace padvinder
