#pragma once
// Placement of a scene object: local position, rotation and scale relative to its parent, the
// world values derived from them, and the ordered children (owned by the object, see GameObject).

#include <string_view>

#include "platform/math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : _owner(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  [[nodiscard]] GameObject& Owner() const { return *_owner; }

  [[nodiscard]] Vector3 LocalPosition() const { return _localPosition; }
  void SetLocalPosition(Vector3 p) { _localPosition = p; }
  [[nodiscard]] Quaternion LocalRotation() const { return _localRotation; }
  void SetLocalRotation(Quaternion q) { _localRotation = q.Normalized(); }
  [[nodiscard]] Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { _localRotation = Quaternion::Euler(e); }
  [[nodiscard]] Vector3 LocalScale() const { return _localScale; }
  void SetLocalScale(Vector3 s) { _localScale = s; }

  [[nodiscard]] Vector3 Position() const;
  void SetPosition(Vector3 p);
  [[nodiscard]] Quaternion Rotation() const;
  void SetRotation(Quaternion q);
  [[nodiscard]] Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  // Product of the scales up the hierarchy (exact without rotated non-uniform parents).
  [[nodiscard]] Vector3 LossyScale() const;

  [[nodiscard]] Vector3 Forward() const { return Rotation() * Vector3::forward; }
  [[nodiscard]] Vector3 Right() const { return Rotation() * Vector3::right; }
  [[nodiscard]] Vector3 Up() const { return Rotation() * Vector3::up; }
  void SetForward(Vector3 forward) { SetRotation(Quaternion::LookRotation(forward)); }

  // Local point of this transform to world, and back.
  [[nodiscard]] Vector3 TransformPoint(Vector3 local) const;
  [[nodiscard]] Vector3 InverseTransformPoint(Vector3 world) const;
  [[nodiscard]] Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
  [[nodiscard]] Vector3 InverseTransformDirection(Vector3 world) const {
    return Quaternion::Inverse(Rotation()) * world;
  }
  // Turns by Euler angles in degrees, about local axes or, with worldSpace, world axes.
  void Rotate(Vector3 eulerDegrees, bool worldSpace = false);
  void LookAt(Vector3 worldTarget, Vector3 up = Vector3::up);

  [[nodiscard]] Transform* Parent() const;
  // Moves the object under `parent` (nullptr: the scene root), keeping its world placement
  // when worldPositionStays. A parent inside the object's own subtree is refused.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  [[nodiscard]] int ChildCount() const;
  [[nodiscard]] Transform* GetChild(int index) const;
  // A descendant by name or by a path of names separated by '/'; inactive ones too.
  [[nodiscard]] Transform* Find(std::string_view path) const;
  [[nodiscard]] int SiblingIndex() const;
  [[nodiscard]] Transform& Root();
  [[nodiscard]] bool IsChildOf(const Transform& ancestor) const;

 private:
  GameObject* _owner;
  Vector3 _localPosition;
  Quaternion _localRotation;
  Vector3 _localScale = Vector3::one;
};

}  // namespace engine
