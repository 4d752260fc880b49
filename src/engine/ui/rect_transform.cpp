#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/game_object.h"
#include "platform/screen.h"
#include "platform/ui/canvas.h"
#include "platform/world.h"

namespace engine::ui {
namespace {

Vector2 Times(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

// How an object's own space lies on the screen: screen = Offset + Rotated(Angle, Scale * local),
// and its rectangle in that space.
struct Placement {
  Vector2 Offset;
  Vector2 Scale{1, 1};
  Rect Local;
  float Angle = 0;  // degrees, counter-clockwise
};

Vector2 Rotated(float degrees, Vector2 v) {
  if (degrees == 0) return v;
  const float r = degrees * Mathf::Deg2Rad;
  const float c = std::cos(r);
  const float s = std::sin(r);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

Vector2 ToScreen(const Placement& p, Vector2 local) { return p.Offset + Rotated(p.Angle, Times(p.Scale, local)); }

// The element's own turn in the plane of the screen: its Transform's roll.
float OwnAngle(const GameObject& object) { return object.GetTransform().LocalEulerAngles().z; }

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
  return {ToScreen(parent, PivotIn(*rt, parent.Local)), Times(parent.Scale, {scale.x, scale.y}),
          OwnRect(*rt, parent.Local), parent.Angle + OwnAngle(object)};
}

// The upright rectangle around the (possibly turned) element.
Rect OnScreen(const Placement& p) {
  const std::array<Vector2, 4> corners{ToScreen(p, p.Local.Min), ToScreen(p, p.Local.Max),
                                       ToScreen(p, {p.Local.Min.x, p.Local.Max.y}),
                                       ToScreen(p, {p.Local.Max.x, p.Local.Min.y})};
  Rect box{corners[0], corners[0]};
  for (const Vector2 c : corners) {
    box.Min = {std::min(box.Min.x, c.x), std::min(box.Min.y, c.y)};
    box.Max = {std::max(box.Max.x, c.x), std::max(box.Max.y, c.y)};
  }
  return box;
}

}  // namespace

Rect RectTransform::LocalRect() const { return Place(GetGameObject()).Local; }

Vector2 RectTransform::ScreenPosition() const { return Place(GetGameObject()).Offset; }

void RectTransform::SetScreenPosition(Vector2 pixels) {
  if (IsRootCanvas(GetGameObject())) return;  // it fills the screen
  const Placement above = Above(GetGameObject());
  if (above.Scale.x == 0 || above.Scale.y == 0) return;
  const Vector2 unturned = Rotated(-above.Angle, pixels - above.Offset);
  const Vector2 wanted(unturned.x / above.Scale.x, unturned.y / above.Scale.y);
  AnchoredPosition += wanted - PivotIn(*this, above.Local);
}

Rect RectTransform::ScreenRectOf(const GameObject& object) { return OnScreen(Place(object)); }

float RectTransform::ScreenAngleOf(const GameObject& object) { return Place(object).Angle; }

}  // namespace engine::ui
