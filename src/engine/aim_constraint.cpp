/*
 * Turns an object so that one of its own axes points at the weighted mean position of its sources.
 * Apply finds the direction, Aim gives the rotation that faces it, and the result is blended from
 * the rest rotation by weight. The object that defines up is held as a raw pointer for the fields
 * and as a handle for reading, which SetWorldUpObject keeps in step.
 */
#include "platform/aim_constraint.h"

#include "platform/transform.h"

namespace engine {

Transform* AimConstraint::WorldUpObject() const {
  GameObject* object = _worldUpAlive.Get();
  return object != nullptr ? &object->GetTransform() : nullptr;
}

void AimConstraint::SetWorldUpObject(Transform* object) {
  _worldUpObject = object;
  _worldUpAlive = object != nullptr ? &object->Owner() : nullptr;
}

void AimConstraint::Fields(FieldVisitor& f) {
  Constraint::Fields(f);
  f("AimVector", AimVector);
  f("UpVector", UpVector);
  f("WorldUp", WorldUp);
  f("WorldUpVector", WorldUpVector);
  f("WorldUpObject", _worldUpObject);
  f("RotationAtRest", RotationAtRest);
  f("RotationOffset", RotationOffset);
  f("RotationAxis", RotationAxis);
}

void AimConstraint::Awake() {
  Constraint::Awake();
  // Fields exposes only the raw pointer, so the handle is filled from it here.
  SetWorldUpObject(_worldUpObject);
}

void AimConstraint::Apply() {
  const std::vector<Usable> sources = UsableSources();
  if (sources.empty()) return;
  Vector3 sum;
  float total = 0.0f;
  for (const Usable& s : sources) {
    sum += s.Source->Position() * s.Weight;
    total += s.Weight;
  }
  const Vector3 direction = sum / total - GetTransform().Position();
  if (direction.SqrMagnitude() < 1e-12f) return;
  const Quaternion rest = RestRotation(RotationAtRest);
  Quaternion aimed = Aim(direction) * Quaternion::Euler(RotationOffset);
  // Weights adding up to less than 1 turn only part of the way: a total of 0.5 with Weight 0.5
  // ends a quarter of the way from rest.
  if (total < 1.0f) aimed = Quaternion::Slerp(rest, aimed, total);
  SetRotationAxes(Quaternion::Slerp(rest, aimed, Mathf::Clamp01(Weight)), RotationAxis);
}

Quaternion AimConstraint::Aim(Vector3 direction) const {
  const Transform& t = GetTransform();
  if (WorldUp == WorldUpType::None) {
    const Quaternion current = t.Rotation();
    // Turning on from the current rotation keeps whatever twist the object already has about its
    // aim axis.
    return Quaternion::FromToRotation(current * AimVector, direction) * current;
  }
  const Transform* upObject = WorldUpObject();
  Vector3 up = Vector3::up;
  if (WorldUp == WorldUpType::Vector) {
    up = WorldUpVector;
  } else if (WorldUp == WorldUpType::ObjectUp && upObject != nullptr) {
    up = upObject->Position() - t.Position();
  } else if (WorldUp == WorldUpType::ObjectRotationUp) {
    up = upObject != nullptr ? upObject->Rotation() * WorldUpVector : WorldUpVector;
  }
  // The inverse brings the object's aim and up axes to forward and up; the left factor then
  // carries those to the direction and the wanted up.
  return Quaternion::LookRotation(direction, up) * Quaternion::Inverse(Quaternion::LookRotation(AimVector, UpVector));
}

}  // namespace engine
