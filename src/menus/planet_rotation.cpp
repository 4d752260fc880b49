/*
 * Turns a press and drag into rotation of a transform two levels up. The press branch of Update
 * casts a ray from the pointer and stores whether it met a planet; later frames rotate only while
 * that flag holds, and the release clears it. Awake looks the transform up once, and without it
 * neither dragging nor ResetRotation does anything.
 */
#include "menus/planet_rotation.h"

#include "menus/world_selection.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/physics_world.h"
#include "platform/transform.h"
#include "platform/world.h"

namespace padvinder {

void PlanetRotation::Awake() {
  const engine::GameObject* parent = GetGameObject().Parent();
  const engine::GameObject* grandparent = parent != nullptr ? parent->Parent() : nullptr;
  _world = grandparent != nullptr ? &const_cast<engine::GameObject*>(grandparent)->GetTransform() : nullptr;
}

void PlanetRotation::Update() {
  const engine::Input& input = GetWorld().Service<engine::Input>();
  const engine::Camera* camera = Cam != nullptr ? Cam : engine::Camera::Main(GetWorld());
  if (input.PointerDown()) {
    // Cleared before the camera check, so a press without a camera cannot carry on an earlier
    // drag.
    _clickOnSphere = false;
    if (camera == nullptr) return;
    const engine::Vector2 pointer = input.PointerPosition();
    const auto hit = GetWorld().Service<engine::PhysicsWorld>().Raycast(
        camera->ScreenPointToRay(engine::Vector3(pointer.x, pointer.y, 0)));
    _clickOnSphere = hit && hit->Object().CompareTag(WorldSelection::PlanetTag);
    return;
  }
  if (input.PointerUp()) {
    _clickOnSphere = false;
    return;
  }
  if (!_clickOnSphere || !input.PointerHeld() || input.PointerDelta() == engine::Vector2::zero || _world == nullptr) {
    return;
  }
  // At the default speed of 30 the factor is about 0.52, so an axis value of 2 turns the globe by
  // about 1.05.
  const float degrees = RotationSpeed * engine::Mathf::PI / 180.0f;
  _world->Rotate(engine::Vector3::up * -(input.GetAxis(engine::PointerAxis::MouseX) * degrees), true);
  _world->Rotate(engine::Vector3::right * (input.GetAxis(engine::PointerAxis::MouseY) * degrees), true);
}

void PlanetRotation::ResetRotation() {
  if (_world != nullptr) _world->SetLocalEulerAngles({0, -25, 0});
}

}  // namespace padvinder
