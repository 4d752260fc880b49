#pragma once
// Turns the avatar display about the world's up axis while a finger drags on its 2D collider
// and CanRotate is set.

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/transform.h"

namespace engine {
class Transform;
namespace ui {
struct PointerEvent;
}  // namespace ui
}  // namespace engine

namespace padvinder {

class PlayerRotation final : public engine::Component {
 public:
  float RotationSpeed = 400;
  bool CanRotate = false;
  // The 3D turntable the drag turns (the avatars' parent).
  engine::Transform* Turntable = nullptr;

  void Fields(engine::FieldVisitor& f) override {
    f("RotationSpeed", RotationSpeed);
    f("CanRotate", CanRotate);
    f("Turntable", Turntable);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnDrag(const engine::ui::PointerEvent& event);
};

}  // namespace padvinder
