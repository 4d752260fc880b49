/*
 * Supplies a UI graphic's material, screen rect and draw colour. CrossFadeAlpha runs a sequence
 * that steps _fadeAlpha once a frame, and DrawColor multiplies the colour's own alpha by that and
 * by the alpha of the canvas groups.
 */
#include "platform/ui/graphic.h"

#include "platform/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"

namespace engine::ui {

Material& Graphic::GetMaterial() {
  if (!_material) _material = std::make_unique<Material>(GetGameObject().Name() + " (UI)");
  return *_material;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  // The old fade must stop first, or two would write _fadeAlpha. The new one starts from the alpha
  // reached so far, so there is no jump.
  _fade.Stop();
  if (duration <= 0 || !GetGameObject().ActiveInHierarchy()) {
    _fadeAlpha = alpha;
    return;
  }
  _fade = StartSequence(Fade(_fadeAlpha, alpha, duration, ignoreTimeScale));
}

Sequence Graphic::Fade(float from, float to, float duration, bool realTime) {
  const Time& time = GetWorld().Time();
  const auto now = [&time, realTime] { return realTime ? time.RealTimeAsDouble() : time.GameTimeAsDouble(); };
  const double start = now();
  // The clocks add up frame steps; a hair's breadth short of the end counts as the end.
  constexpr double Tolerance = 1e-6;
  for (double elapsed = 0; elapsed < duration - Tolerance; elapsed = now() - start) {
    // From 1 to 0 over 2 seconds, an elapsed 0.5 gives 0.75.
    _fadeAlpha = Mathf::LerpUnclamped(from, to, static_cast<float>(elapsed / duration));
    co_await NextFrame{};
  }
  // Lands exactly on the target, whatever the last frame step was.
  _fadeAlpha = to;
}

engine::Color Graphic::DrawColor() const {
  engine::Color c = Color;
  c.a *= _fadeAlpha * CanvasGroup::Combined(GetGameObject()).Alpha;
  return c;
}

Rect Graphic::ScreenRect() const { return RectTransform::ScreenRectOf(GetGameObject()); }

}  // namespace engine::ui
