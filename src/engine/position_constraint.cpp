/*
 * Places an object by blending from its rest position to the weighted average of its sources plus
 * an offset, then writes the selected axes. Without usable sources the position stays untouched.
 */
#include "platform/position_constraint.h"

#include "platform/transform.h"

namespace engine {

void PositionConstraint::Fields(FieldVisitor& f) {
  Constraint::Fields(f);
  f("TranslationAtRest", TranslationAtRest);
  f("TranslationOffset", TranslationOffset);
  f("TranslationAxis", TranslationAxis);
}

void PositionConstraint::Apply() {
  const std::vector<Usable> sources = UsableSources();
  if (sources.empty()) return;
  std::vector<Vector3> positions;
  for (const Usable& s : sources) positions.push_back(s.Source->Position());
  const Vector3 rest = RestPosition(TranslationAtRest);
  const Vector3 target = Average(positions, sources, rest) + TranslationOffset;
  // With rest x 2, target x 10 and weight 0.25, x becomes 4.
  SetPositionAxes(Vector3::LerpUnclamped(rest, target, Mathf::Clamp01(Weight)), TranslationAxis);
}

}  // namespace engine
