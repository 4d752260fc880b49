#pragma once
// Turns a globe (the grandparent of this object) by dragging a finger that came down on
// something tagged "Pickup".

#include "platform/camera.h"
#include "platform/component.h"
#include "platform/fields.h"
#include "platform/transform.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace padvinder {

class PlanetRotation final : public engine::Component {
 public:
  float RotationSpeed = 30;
  engine::Camera* Cam = nullptr;

  void ResetRotation();

  void Fields(engine::FieldVisitor& f) override {
    f("RotationSpeed", RotationSpeed);
    f("Cam", Cam);
  }

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Transform* _world = nullptr;
  bool _clickOnSphere = false;
};

}  // namespace padvinder
