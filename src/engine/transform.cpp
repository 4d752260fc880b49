/*
 * Works out world position, rotation and scale from the local values by walking up the parents,
 * and stores world values by converting them back into the parent's space. Nothing is cached, so a
 * change to a parent shows in its children at once, at a cost that grows with depth. The hierarchy
 * itself is kept by the game objects; SetParent changes it through the world.
 */
#include "platform/transform.h"

#include "platform/game_object.h"
#include "platform/world.h"

namespace engine {

Vector3 Transform::Position() const {
  const Transform* parent = Parent();
  if (parent == nullptr) return _localPosition;
  return parent->TransformPoint(_localPosition);
}

void Transform::SetPosition(Vector3 p) {
  const Transform* parent = Parent();
  _localPosition = parent == nullptr ? p : parent->InverseTransformPoint(p);
}

Quaternion Transform::Rotation() const {
  const Transform* parent = Parent();
  return parent == nullptr ? _localRotation : parent->Rotation() * _localRotation;
}

void Transform::SetRotation(Quaternion q) {
  const Transform* parent = Parent();
  // The parent's inverse goes on the left, so that parent rotation times local rotation gives q
  // again. Normalizing keeps rounding errors from building up.
  _localRotation = (parent == nullptr ? q : Quaternion::Inverse(parent->Rotation()) * q).Normalized();
}

// Multiplies axis by axis and ignores rotation, so it is only approximate for a rotated child of
// an unevenly scaled parent.
Vector3 Transform::LossyScale() const {
  const Transform* parent = Parent();
  return parent == nullptr ? _localScale : Vector3::Scale(parent->LossyScale(), _localScale);
}

// Scales, then rotates, then moves; InverseTransformPoint undoes these in reverse. At position
// (10, 0, 0) with scale 2 and no rotation, local (1, 0, 0) becomes (12, 0, 0).
Vector3 Transform::TransformPoint(Vector3 local) const {
  return Position() + Rotation() * Vector3::Scale(LossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Vector3 scale = LossyScale();
  const Vector3 unrotated = Quaternion::Inverse(Rotation()) * (world - Position());
  // A zero scale flattens the axis and has no inverse, so the result there is 0 and not infinity.
  const auto divide = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
  return {divide(unrotated.x, scale.x), divide(unrotated.y, scale.y), divide(unrotated.z, scale.z)};
}

void Transform::Rotate(Vector3 eulerDegrees, bool worldSpace) {
  const Quaternion turn = Quaternion::Euler(eulerDegrees);
  // A turn multiplied on the left is about the world axes, on the right about the object's own.
  if (worldSpace)
    SetRotation(turn * Rotation());
  else
    _localRotation = (_localRotation * turn).Normalized();
}

void Transform::LookAt(Vector3 worldTarget, Vector3 up) {
  const Vector3 direction = worldTarget - Position();
  // A target closer than about 1e-6 units gives no usable direction, so the rotation is kept.
  if (direction.SqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(direction, up));
}

Transform* Transform::Parent() const {
  GameObject* parent = _owner->Parent();
  return parent != nullptr ? &parent->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  GameObject* newParent = parent != nullptr ? &parent->Owner() : nullptr;
  if (newParent == _owner->Parent()) return;
  // An object under itself or its own descendant would make a loop, and the walks up the parents
  // would not end.
  if (parent != nullptr && (parent == this || parent->IsChildOf(*this))) return;
  // Read before the move, because these values are computed through the old parent.
  const Vector3 position = Position();
  const Quaternion rotation = Rotation();
  const Vector3 scale = LossyScale();
  World& world = _owner->GetWorld();
  const bool wasActive = _owner->ActiveInHierarchy();
  world.Attach(world.Detach(*_owner), newParent);
  // Otherwise the local values stay as they are, and the object takes its place relative to the
  // new parent.
  if (worldPositionStays) {
    SetPosition(position);
    SetRotation(rotation);
    const Vector3 parentScale = parent != nullptr ? parent->LossyScale() : Vector3::one;
    // World scale 3 under a parent of scale 2 gives local 1.5; under a parent scale of 0 the 3 is
    // kept.
    const auto divide = [](float v, float s) { return s != 0.0f ? v / s : v; };
    _localScale = {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)};
  }
  // Moving under an inactive parent (or out of one) changes what is active.
  const bool isActive = _owner->ActiveInHierarchy();
  if (_owner->_live && wasActive != isActive) {
    if (isActive)
      world.Activate(*_owner);
    else
      world.Deactivate(*_owner);
  }
}

int Transform::ChildCount() const { return static_cast<int>(_owner->Children().size()); }

Transform* Transform::GetChild(int index) const {
  const auto& children = _owner->Children();
  if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
  return &children[static_cast<std::size_t>(index)]->GetTransform();
}

// Active or not, children are matched by name. Where siblings share a name, a dead end under one
// moves on to the next, so "A/B" is found even if only the second "A" has a "B".
Transform* Transform::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& child : _owner->Children()) {
    if (child->Name() != head) continue;
    if (slash == std::string_view::npos) return &child->GetTransform();
    if (Transform* found = child->GetTransform().Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

int Transform::SiblingIndex() const {
  const GameObject* parent = _owner->Parent();
  const auto& siblings = parent != nullptr ? parent->Children() : _owner->GetWorld().Roots();
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == _owner) return static_cast<int>(i);
  }
  return -1;
}

Transform& Transform::Root() {
  GameObject* o = _owner;
  while (o->Parent() != nullptr) o = o->Parent();
  return o->GetTransform();
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->Parent()) {
    if (t == &ancestor) return true;
  }
  return false;
}

}  // namespace engine
