/*
 * Gives a button its pressed and released looks through one shared method, Tint, and passes the
 * release on to the colour wheel, with its collider subscriptions held from OnEnable to OnDisable.
 */
#include "menus/random_color.h"

#include "menus/circle_rotation.h"
#include "platform/ui/collider_2d.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace padvinder {

namespace {
constexpr const char* Glow = "GLOW_ON";
}  // namespace

void RandomColor::OnEnable() {
  // Starts the label unlit, whatever state its material was left in.
  if (RandomText != nullptr) RandomText->GetMaterial().DisableKeyword(Glow);
  if (auto* collider = GetComponent<engine::ui::Collider2D>()) {
    collider->OnPress.Subscribe(this, &RandomColor::Press);
    collider->OnRelease.Subscribe(this, &RandomColor::Release);
  }
}

void RandomColor::OnDisable() {
  if (auto* collider = GetComponent<engine::ui::Collider2D>()) {
    collider->OnPress.Unsubscribe(this, &RandomColor::Press);
    collider->OnRelease.Unsubscribe(this, &RandomColor::Release);
  }
}

void RandomColor::Tint(engine::Color color, bool glow) const {
  if (auto* image = GetComponent<engine::ui::Image>()) image->Color = color;
  if (RandomText == nullptr) return;
  if (glow) {
    RandomText->GetMaterial().EnableKeyword(Glow);
  } else {
    RandomText->GetMaterial().DisableKeyword(Glow);
  }
}

void RandomColor::Press(const engine::ui::PointerEvent& /*event*/) { Tint(PressedColor, true); }

void RandomColor::Release(const engine::ui::PointerEvent& /*event*/) {
  // White is the neutral tint, so it undoes PressedColor. The look is restored even when no
  // ColorSelector is set, as only the spin depends on it.
  Tint(engine::Color::white, false);
  if (ColorSelector != nullptr) ColorSelector->SelectRandomColor();
}

}  // namespace padvinder
