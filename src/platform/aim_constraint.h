#pragma once
// Turns its object so that AimVector (a local direction) points at the weighted position of its
// sources, keeping UpVector as close as it can to the world up chosen by WorldUp (see Constraint
// for the shared rules).

#include "platform/constraint.h"
#include "platform/object.h"

namespace engine {

class AimConstraint final : public Constraint {
 public:
  enum class WorldUpType {
    SceneUp,           // the world's up axis
    ObjectUp,          // towards WorldUpObject
    ObjectRotationUp,  // WorldUpVector turned by WorldUpObject's rotation
    Vector,            // WorldUpVector
    None,              // the shortest turn that aims, whatever the roll
  };

  Vector3 AimVector = Vector3::forward;
  Vector3 UpVector = Vector3::up;
  WorldUpType WorldUp = WorldUpType::SceneUp;
  Vector3 WorldUpVector = Vector3::up;
  Vector3 RotationAtRest;
  // Euler angles applied after aiming, in the aimed frame.
  Vector3 RotationOffset;
  Axis RotationAxis = Axis::All;

  [[nodiscard]] Transform* WorldUpObject() const;
  void SetWorldUpObject(Transform* object);

  [[nodiscard]] bool MovesPosition() const override { return false; }
  void Fields(FieldVisitor& f) override;

 protected:
  void Awake() override;
  void Apply() override;

 private:
  [[nodiscard]] Quaternion Aim(Vector3 direction) const;

  Transform* _worldUpObject = nullptr;
  Ref<GameObject> _worldUpAlive;
};

template <>
struct EnumNames<AimConstraint::WorldUpType> {
  static constexpr const char* Names[] = {"SceneUp", "ObjectUp", "ObjectRotationUp", "Vector", "None"};
};

}  // namespace engine
