#pragma once
// Moves its object to the weighted position of its sources (see Constraint for the rules).

#include "platform/constraint.h"

namespace engine {

class PositionConstraint final : public Constraint {
 public:
  // Local position used where the weights leave room.
  Vector3 TranslationAtRest;
  // Added in world space to the sources' position.
  Vector3 TranslationOffset;
  Axis TranslationAxis = Axis::All;

  [[nodiscard]] bool MovesPosition() const override { return true; }
  void Fields(FieldVisitor& f) override;

 protected:
  void Apply() override;
};

}  // namespace engine
