#pragma once
// The root of a screen-space UI: everything below it is laid out in canvas units and drawn over
// the 3D view. Canvases with a higher SortingOrder are drawn, and hit, above lower ones.
//
// With ScaleWithScreenSize, a canvas unit is as many pixels as makes ReferenceResolution fill the
// screen, blending between matching the width (MatchWidthOrHeight 0) and the height (1) on a
// logarithmic scale, so that a layout keeps its proportions on any screen. With
// ConstantPixelSize, a unit is ScaleFactor pixels.

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/math.h"

namespace engine::ui {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

}  // namespace engine::ui

namespace engine {
template <>
struct EnumNames<ui::CanvasScaleMode> {
  static constexpr const char* Names[] = {"constantPixelSize", "scaleWithScreenSize"};
};
}  // namespace engine

namespace engine::ui {

class Canvas : public Component {
 public:
  int SortingOrder = 0;
  CanvasScaleMode ScaleMode = CanvasScaleMode::ScaleWithScreenSize;
  float ScaleFactor = 1;
  Vector2 ReferenceResolution{1920, 1080};
  float MatchWidthOrHeight = 0;

  void Fields(FieldVisitor& f) override {
    f("SortingOrder", SortingOrder);
    f("ScaleMode", ScaleMode);
    f("ScaleFactor", ScaleFactor);
    f("ReferenceResolution", ReferenceResolution);
    f("MatchWidthOrHeight", MatchWidthOrHeight);
  }

  // Pixels per canvas unit.
  [[nodiscard]] float Scale() const;
  // The screen in canvas units.
  [[nodiscard]] Vector2 Size() const;
  // No canvas above it: it fills the screen and sets the scale of what is below it. A canvas
  // inside another is laid out like any element and drawn with its root.
  [[nodiscard]] bool IsRoot() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine::ui
