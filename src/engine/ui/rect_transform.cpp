#include "platform/ui/rect_transform.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/screen.h"
#include "platform/ui/canvas.h"
#include "platform/world.h"

namespace engine::ui {
namespace {

Vector2 Times(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

// How an object's own space lies on the screen: screen = Offset + Scale * local, and its
// rectangle in that space.
struct Placement {
  Vector2 Offset;
  Vector2 Scale{1, 1};
  Rect Local;
};

Placement Centred(Vector2 screenSize, Vector2 unitsSize, float scale) {
  return {screenSize * 0.5f, {scale, scale}, {unitsSize * -0.5f, unitsSize * 0.5f}};
}

bool IsRootCanvas(const GameObject& object) {
  const Canvas* canvas = object.GetComponent<Canvas>();
  return canvas != nullptr && canvas->IsRoot();
}

// Where the pivot of `rt` sits in its parent's space, and its own rectangle.
Vector2 PivotIn(const RectTransform& rt, const Rect& parent) {
  const Vector2 low = parent.Min + Times(parent.Size(), rt.AnchorMin);
  const Vector2 high = parent.Min + Times(parent.Size(), rt.AnchorMax);
  return low + Times(high - low, rt.Pivot) + rt.AnchoredPosition;
}

Rect OwnRect(const RectTransform& rt, const Rect& parent) {
  const Vector2 size = Times(parent.Size(), rt.AnchorMax - rt.AnchorMin) + rt.SizeDelta;
  return {-Times(size, rt.Pivot), Times(size, Vector2::one - rt.Pivot)};
}

Placement Place(const GameObject& object);

// The space an object is laid out in: its parent's, or the screen's at one pixel per unit.
Placement Above(const GameObject& object) {
  if (object.Parent() != nullptr) return Place(*object.Parent());
  const Screen& screen = object.GetWorld().Service<Screen>();
  const Vector2 pixels(static_cast<float>(screen.Width()), static_cast<float>(screen.Height()));
  return Centred(pixels, pixels, 1.0f);
}

Placement Place(const GameObject& object) {
  if (IsRootCanvas(object)) {
    const Canvas& canvas = *object.GetComponent<Canvas>();
    const Screen& screen = object.GetWorld().Service<Screen>();
    const Vector2 pixels(static_cast<float>(screen.Width()), static_cast<float>(screen.Height()));
    return Centred(pixels, canvas.Size(), canvas.Scale());
  }
  const Placement parent = Above(object);
  const RectTransform* rt = object.GetComponent<RectTransform>();
  if (rt == nullptr) return parent;
  const Vector3 scale = object.GetTransform().LocalScale();
  return {parent.Offset + Times(parent.Scale, PivotIn(*rt, parent.Local)), Times(parent.Scale, {scale.x, scale.y}),
          OwnRect(*rt, parent.Local)};
}

Rect OnScreen(const Placement& p) {
  const Vector2 a = p.Offset + Times(p.Scale, p.Local.Min);
  const Vector2 b = p.Offset + Times(p.Scale, p.Local.Max);
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

}  // namespace

Rect RectTransform::LocalRect() const { return Place(GetGameObject()).Local; }

Vector2 RectTransform::ScreenPosition() const { return Place(GetGameObject()).Offset; }

void RectTransform::SetScreenPosition(Vector2 pixels) {
  if (IsRootCanvas(GetGameObject())) return;  // it fills the screen
  const Placement above = Above(GetGameObject());
  if (above.Scale.x == 0 || above.Scale.y == 0) return;
  const Vector2 wanted((pixels.x - above.Offset.x) / above.Scale.x, (pixels.y - above.Offset.y) / above.Scale.y);
  AnchoredPosition += wanted - PivotIn(*this, above.Local);
}

Rect RectTransform::ScreenRectOf(const GameObject& object) { return OnScreen(Place(object)); }

}  // namespace engine::ui
