/*
 * Animates a model from two inputs, the Locked flag and the focus flag. Update eases _focusLerp
 * towards the focus flag, and that one fraction blends the position here and both material values
 * in Glow, so they move together. Spin and bob run even while locked; the glow and its timer wait
 * for the unlock.
 */
#include "menus/menu_trophy.h"

#include <cmath>

#include "platform/game_object.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "platform/world.h"

namespace padvinder {

void MenuTrophy::Fields(engine::FieldVisitor& f) {
  f("RotationSpeed", RotationSpeed);
  f("UPDownSpeed", UPDownSpeed);
  f("Height", Height);
  f("ID", ID);
  f("Locked", Locked);
  f("_locked", _locked);
  f("_focused", _focused);
  f("_focusLerp", _focusLerp);
  f("RestPosition", RestPosition);
  f("FocusPosition", FocusPosition);
  f("animationSpeed", animationSpeed);
  f("TargetEmissive", TargetEmissive);
  f("emisiveTime", emisiveTime);
}

void MenuTrophy::SetFocused(bool focused) {
  _focused = focused;
  if (focused) emisiveTime = FocusEmissiveTime;
}

void MenuTrophy::Update() {
  const engine::Time& time = GetWorld().Time();
  const float now = static_cast<float>(time.GameTimeAsDouble());
  // Closes 5% of the remaining gap per frame: after focus is gained from 0 it goes 0.05, 0.0975,
  // 0.1426 and so on, without a jump.
  _focusLerp += ((_focused ? 1.0f : 0.0f) - _focusLerp) * FocusFraction;
  engine::Transform& transform = GetTransform();
  transform.Rotate({0, RotationSpeed * time.DeltaTime(), 0}, true);
  engine::Vector3 position = engine::Vector3::Lerp(RestPosition, FocusPosition, _focusLerp);
  // This replaces the blended y, so only x and z of the two positions count.
  position.y = std::sin(now * UPDownSpeed) * Height;
  transform.SetLocalPosition(position);
  if (Locked) return;
  _locked = false;
  Glow();
  emisiveTime += time.DeltaTime() * animationSpeed;
  if (emisiveTime > MaxEmissiveTime) emisiveTime = 0;
}

// The model's own parts (it and its direct children) carry the look; each gets its own copy.
void MenuTrophy::Glow() {
  const float now = static_cast<float>(GetWorld().Time().GameTimeAsDouble());
  // Out of focus the result is a tenth of TargetEmissive, 0.3 at the default 3; the curve takes
  // over as the focus grows.
  const float emissive =
      engine::Mathf::Lerp(0.1f * TargetEmissive, EmissiveCurve.Evaluate(emisiveTime) * TargetEmissive, _focusLerp);
  // The sine's -1 to 1 becomes 0 to 1 first: a sine of 0 gives 0.5 and so 0.095.
  const float swing = engine::Mathf::Lerp(MinGlowHeight, MaxGlowHeight, (std::sin(now) + 1) / 2);
  const float height = engine::Mathf::Lerp(0, swing, _focusLerp);
  auto glow = [&](engine::GameObject& part) {
    if (auto* renderer = part.GetComponent<engine::MeshRenderer>()) {
      engine::Material& look = renderer->GetMaterial();
      look.SetFloat(EmissiveMultiply, emissive);
      look.SetFloat(HeightProperty, height);
    }
  };
  glow(GetGameObject());
  for (const auto& child : GetGameObject().Children()) glow(*child);
}

}  // namespace padvinder
