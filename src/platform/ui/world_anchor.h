#pragma once
// Puts a 3D object of a menu beside the canvas: each frame, after the updates, the object is
// placed on the main camera's view where a UI element's pivot is on the screen, Depth in front of
// the camera, so that a 3D avatar or globe moves with the element's slides. Without a camera or an
// element it stays where it is.

#include "platform/component.h"
#include "platform/fields.h"

namespace engine::ui {

class RectTransform;

class WorldAnchor : public Component {
 public:
  RectTransform* Element = nullptr;
  float Depth = 10;

  void Fields(FieldVisitor& f) override {
    f("Element", Element);
    f("Depth", Depth);
  }

 protected:
  void LateUpdate() override;
};

}  // namespace engine::ui
