#pragma once
// The look of a pickup while it waits to be caught: its gem (the child "Gem") bobs gently up and
// down, turns slowly and swells a little with each bob, every pickup a little out of step with
// its neighbours (the phase comes from where it stands). When it is caught (the avatar's catch
// turns its trigger collider off) the gem stops bobbing, and the particle systems under the child
// "Sparkle" burst once.

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/transform.h"

namespace padvinder {

class PickupGlow final : public engine::Component {
 public:
  static constexpr const char* GemName = "Gem";
  static constexpr const char* SparkleName = "Sparkle";

  // How far the gem rises above and sinks below its place, and the seconds of one bob.
  float BobHeight = 0.08f;
  float BobPeriod = 1.6f;
  // Degrees per second about the vertical.
  float SpinSpeed = 60;
  // How much the gem swells at the top of a bob (0.1: a tenth bigger).
  float Pulse = 0.1f;

  // Whether the pickup has been caught (and has sparkled).
  [[nodiscard]] bool Caught() const { return _caught; }

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  [[nodiscard]] bool WaitingToBeCaught() const;
  void Sparkle();

  engine::Ref<engine::GameObject> _gem;
  engine::Vector3 _gemPlace;
  engine::Vector3 _gemScale = engine::Vector3::one;
  float _phase = 0;
  bool _caught = false;
};

}  // namespace padvinder
