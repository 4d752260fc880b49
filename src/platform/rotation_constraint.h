#pragma once
// Turns its object to the weighted rotation of its sources (see Constraint for the rules).

#include "platform/constraint.h"

namespace engine {

class RotationConstraint final : public Constraint {
 public:
  // Local Euler angles used where the weights leave room.
  Vector3 RotationAtRest;
  // Euler angles applied after the sources' rotation, in its frame.
  Vector3 RotationOffset;
  Axis RotationAxis = Axis::All;

  [[nodiscard]] bool MovesPosition() const override { return false; }
  void Fields(FieldVisitor& f) override;

 protected:
  void Apply() override;
};

}  // namespace engine
