/*
 * Makes an object follow a weighted average of its sources, each shifted and turned by its own
 * offset. Apply gathers the target poses, averages them, blends from the rest pose by Weight and
 * hands the result to the axis-limited setters. Offsets sit in lists parallel to the sources,
 * which may be shorter than the source list.
 */
#include "platform/parent_constraint.h"

#include "platform/transform.h"

namespace engine {

namespace {

// An index outside the list reads as zero, so a source without a stored offset has none.
Vector3 At(const std::vector<Vector3>& values, int index) {
  return index >= 0 && index < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(index)]
                                                               : Vector3::zero;
}

void Put(std::vector<Vector3>& values, int index, Vector3 value) {
  if (index < 0) return;
  // Grows the list up to the index; a gap is filled with default vectors.
  if (index >= static_cast<int>(values.size())) values.resize(static_cast<std::size_t>(index) + 1);
  values[static_cast<std::size_t>(index)] = value;
}

}  // namespace

Vector3 ParentConstraint::GetTranslationOffset(int index) const { return At(TranslationOffsets, index); }

void ParentConstraint::SetTranslationOffset(int index, Vector3 offset) { Put(TranslationOffsets, index, offset); }

Vector3 ParentConstraint::GetRotationOffset(int index) const { return At(RotationOffsets, index); }

void ParentConstraint::SetRotationOffset(int index, Vector3 offset) { Put(RotationOffsets, index, offset); }

void ParentConstraint::Fields(FieldVisitor& f) {
  Constraint::Fields(f);
  f("TranslationAtRest", TranslationAtRest);
  f("RotationAtRest", RotationAtRest);
  f("TranslationOffsets", TranslationOffsets);
  f("RotationOffsets", RotationOffsets);
  f("TranslationAxis", TranslationAxis);
  f("RotationAxis", RotationAxis);
}

void ParentConstraint::Apply() {
  const std::vector<Usable> sources = UsableSources();
  // Without usable sources the object stays where it is; it does not return to its rest pose.
  if (sources.empty()) return;
  std::vector<Vector3> positions;
  std::vector<Quaternion> rotations;
  for (const Usable& s : sources) {
    // Looks offsets up by s.Index, not by loop position, which differ once a source has been left
    // out.
    positions.push_back(s.Source->TransformPoint(GetTranslationOffset(s.Index)));
    // The offset stands on the right, so it turns within the source's own axes.
    rotations.push_back(s.Source->Rotation() * Quaternion::Euler(GetRotationOffset(s.Index)));
  }
  const Vector3 restPosition = RestPosition(TranslationAtRest);
  const Quaternion restRotation = RestRotation(RotationAtRest);
  const float weight = Mathf::Clamp01(Weight);
  // Weight is clamped already, so the unclamped blend suffices: at 0.25, rest (0, 0, 0) and
  // average (4, 0, 0) give (1, 0, 0).
  SetPositionAxes(Vector3::LerpUnclamped(restPosition, Average(positions, sources, restPosition), weight),
                  TranslationAxis);
  SetRotationAxes(Quaternion::Slerp(restRotation, Average(rotations, sources, restRotation), weight), RotationAxis);
}

}  // namespace engine
