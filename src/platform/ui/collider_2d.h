#pragma once
// A touch area on a UI element, apart from the event system: a finger that comes down on it
// raises OnPress, its moves raise OnDrag and its lift raises OnRelease (wherever the finger is
// then). The area is the element's screen rectangle, or with Circle the largest circle inside it.
// Colliders take touches even while the event system is disabled, and the UI drawn over them does
// not block them; only an enabled collider on an active object takes one. When several lie under
// a finger, the one enabled last takes it.

#include "platform/component.h"
#include "platform/event.h"
#include "platform/fields.h"
#include "platform/math.h"
#include "platform/ui/pointer_handler.h"

namespace engine::ui {

class Collider2D : public Component {
 public:
  bool Circle = false;
  Event<const PointerEvent&> OnPress;
  Event<const PointerEvent&> OnDrag;
  Event<const PointerEvent&> OnRelease;

  void Fields(FieldVisitor& f) override { f("Circle", Circle); }

  // The screen point lies in the area.
  [[nodiscard]] bool Contains(Vector2 screenPoint) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine::ui
