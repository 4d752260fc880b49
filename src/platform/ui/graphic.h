#pragma once
// Base of the UI elements that are drawn (images, texts). A graphic is drawn with
// Color x its fade alpha x the alpha of the groups above it, and, as a raycast target, takes the
// touches that land on its rectangle. Its material (made on first use, its own) carries what a
// shader of the UI reads: the glow of a label is its "GLOW_ON" keyword.

#include <memory>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/material.h"
#include "platform/math.h"
#include "platform/sequence.h"
#include "platform/ui/rect.h"

namespace engine::ui {

class Graphic : public Component {
 public:
  engine::Color Color = engine::Color::white;
  bool RaycastTarget = true;

  void Fields(FieldVisitor& f) override {
    f("Color", Color);
    f("RaycastTarget", RaycastTarget);
  }

  // Fades the fade alpha (kept apart from Color.a) to `alpha` over `duration` seconds of real
  // time (ignoreTimeScale) or of game time. The alpha is unchanged in the calling frame, moves
  // linearly in each later frame and is `alpha` in the first frame `duration` seconds on. A new
  // fade replaces a running one; a duration of 0, or an inactive object, sets it at once. The
  // fade stops, where it is, when the object is deactivated.
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  [[nodiscard]] float FadeAlpha() const { return _fadeAlpha; }
  [[nodiscard]] bool IsFading() const { return _fade.IsRunning(); }
  // The colour it is drawn with.
  [[nodiscard]] engine::Color DrawColor() const;
  [[nodiscard]] Rect ScreenRect() const;
  // This graphic's material, made on first use.
  [[nodiscard]] Material& GetMaterial();
  // The material it is drawn with; nullptr until one is made (the plain UI look).
  [[nodiscard]] const Material* DrawMaterial() const { return _material.get(); }

 private:
  Sequence Fade(float from, float to, float duration, bool realTime);

  float _fadeAlpha = 1;
  SequenceHandle _fade;
  std::unique_ptr<Material> _material;
};

}  // namespace engine::ui
