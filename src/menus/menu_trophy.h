#pragma once
// A collectible's model in the trophy room: it spins, bobs, moves out of the ring while it is in
// focus and, once owned, glows: its look's "_EmissiveMultiply" and "_Height" follow the focus.

#include "platform/component.h"
#include "platform/curve.h"
#include "platform/fields.h"
#include "platform/math.h"

namespace engine {
class Material;
}  // namespace engine

namespace padvinder {

class MenuTrophy final : public engine::Component {
 public:
  static constexpr const char* EmissiveMultiply = "_EmissiveMultiply";
  static constexpr const char* HeightProperty = "_Height";
  // The emissive time a model starts with when it gains focus; it restarts after MaxEmissiveTime.
  static constexpr float FocusEmissiveTime = 0.7f;
  static constexpr float MaxEmissiveTime = 4;
  // The share of the way the focus moves per frame.
  static constexpr float FocusFraction = 0.05f;
  // "_Height" swings between these at full focus.
  static constexpr float MinGlowHeight = 0.02f;
  static constexpr float MaxGlowHeight = 0.17f;

  float RotationSpeed = 20;
  float UPDownSpeed = 4;
  float Height = 1.5f;
  int ID = 0;
  bool Locked = true;
  engine::Vector3 RestPosition;
  engine::Vector3 FocusPosition;
  engine::AnimationCurve EmissiveCurve = engine::AnimationCurve::EaseInOut(0, 0.1f, 1, 1);
  float animationSpeed = 1;
  float TargetEmissive = 3;
  float emisiveTime = 0;

  [[nodiscard]] bool Focused() const { return _focused; }
  // Gaining focus restarts the glow at FocusEmissiveTime.
  void SetFocused(bool focused);
  [[nodiscard]] float FocusLerp() const { return _focusLerp; }

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Update() override;

 private:
  void Glow();

  bool _locked = true;
  bool _focused = false;
  float _focusLerp = 0;
};

}  // namespace padvinder
