/*
 * Turns an object toward the average rotation of its sources, blended from a rest rotation by
 * Weight.
 */
#include "platform/rotation_constraint.h"

#include "platform/transform.h"

namespace engine {

void RotationConstraint::Fields(FieldVisitor& f) {
  Constraint::Fields(f);
  f("RotationAtRest", RotationAtRest);
  f("RotationOffset", RotationOffset);
  f("RotationAxis", RotationAxis);
}

void RotationConstraint::Apply() {
  const std::vector<Usable> sources = UsableSources();
  if (sources.empty()) return;
  // Filled in the order of `sources`, as Average takes both lists together.
  std::vector<Quaternion> rotations;
  for (const Usable& s : sources) rotations.push_back(s.Source->Rotation());
  const Quaternion rest = RestRotation(RotationAtRest);
  const Quaternion target = Average(rotations, sources, rest) * Quaternion::Euler(RotationOffset);
  // Weight 0 gives the rest rotation, 1 the full target with its offset.
  SetRotationAxes(Quaternion::Slerp(rest, target, Mathf::Clamp01(Weight)), RotationAxis);
}

}  // namespace engine
