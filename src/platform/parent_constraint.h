#pragma once
// Moves and turns its object as if it were a child of each source, blended by weight (see
// Constraint for the rules). Source i carries its own offsets: a position in the source's local
// space and Euler angles after the source's rotation; missing offsets are zero.

#include <vector>

#include "platform/constraint.h"

namespace engine {

class ParentConstraint final : public Constraint {
 public:
  Vector3 TranslationAtRest;
  Vector3 RotationAtRest;
  std::vector<Vector3> TranslationOffsets;
  std::vector<Vector3> RotationOffsets;
  Axis TranslationAxis = Axis::All;
  Axis RotationAxis = Axis::All;

  [[nodiscard]] Vector3 GetTranslationOffset(int index) const;
  void SetTranslationOffset(int index, Vector3 offset);
  [[nodiscard]] Vector3 GetRotationOffset(int index) const;
  void SetRotationOffset(int index, Vector3 offset);

  [[nodiscard]] bool MovesPosition() const override { return true; }
  void Fields(FieldVisitor& f) override;

 protected:
  void Apply() override;
};

}  // namespace engine
