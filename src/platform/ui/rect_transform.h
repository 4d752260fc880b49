#pragma once
// The layout rectangle of a UI element, placed inside its parent's rectangle:
//
//   anchors   AnchorMin / AnchorMax, fractions of the parent's rectangle. Equal anchors pin a
//             point; apart, they stretch the element with the parent.
//   size      the distance between the anchors plus SizeDelta.
//   position  the element's Pivot (a fraction of its own rectangle) sits at AnchoredPosition from
//             the point between the anchors chosen by the pivot.
//
// All in canvas units; the object's local scale (x, y) scales the element about its pivot, and
// its children with it. The roll of the Transform (its local Euler angle z, counter-clockwise)
// turns the element about its pivot, and its children with it (a wheel of pictures); the
// Transform's position and its other angles take no part in layout. A root
// canvas fills the screen; an object without a RectTransform under a canvas has its parent's
// rectangle; an element outside any canvas is laid out on the screen at one pixel per unit.
// Screen points are pixels from the bottom-left corner.

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/math.h"
#include "platform/ui/rect.h"

namespace engine::ui {

class RectTransform : public Component {
 public:
  Vector2 AnchorMin{0.5f, 0.5f};
  Vector2 AnchorMax{0.5f, 0.5f};
  Vector2 Pivot{0.5f, 0.5f};
  Vector2 AnchoredPosition;
  Vector2 SizeDelta{100, 100};

  void Fields(FieldVisitor& f) override {
    f("AnchorMin", AnchorMin);
    f("AnchorMax", AnchorMax);
    f("Pivot", Pivot);
    f("AnchoredPosition", AnchoredPosition);
    f("SizeDelta", SizeDelta);
  }

  // The rectangle around the pivot, in canvas units, before scaling.
  [[nodiscard]] Rect LocalRect() const;
  [[nodiscard]] Rect ScreenRect() const { return ScreenRectOf(GetGameObject()); }
  // Where the pivot is on the screen.
  [[nodiscard]] Vector2 ScreenPosition() const;
  // Moves the element (its anchored position) so that the pivot is at `pixels`; nothing when a
  // scale of 0 above it makes that impossible.
  void SetScreenPosition(Vector2 pixels);

  // The screen rectangle of any object in a UI, with or without a RectTransform of its own; for
  // a turned element, the upright rectangle around it.
  [[nodiscard]] static Rect ScreenRectOf(const GameObject& object);
  // How far the element is turned on the screen, in degrees counter-clockwise: its own roll and
  // that of every element above it.
  [[nodiscard]] static float ScreenAngleOf(const GameObject& object);
};

}  // namespace engine::ui
