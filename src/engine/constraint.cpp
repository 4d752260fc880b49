/*
 * Keeps a constraint's weighted sources and supplies the maths its subclasses build on: the usable
 * sources, weighted averages with a rest value, and writes limited to some axes. _alive mirrors
 * _sources index for index, so a change to the list has to be followed by TrackSources. Enabled
 * constraints belong to the ConstraintSystem, which calls Evaluate in dependency order.
 */
#include "platform/constraint.h"

#include <string>

#include "engine/facility_membership.h"
#include "platform/constraint_system.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/transform.h"
#include "platform/world.h"

namespace engine {

void FieldCodec<ConstraintSource>::Read(ConstraintSource& f, const Json& j, FieldReadContext& c) {
  if (!j.is_object()) throw FieldError("expected {\"Source\": path, \"Weight\": number}");
  // A missing key leaves that field at the value it already had.
  if (const auto it = j.find("Source"); it != j.end()) FieldCodec<Transform*>::Read(f.SourceTransform, *it, c);
  if (const auto it = j.find("Weight"); it != j.end()) FieldCodec<float>::Read(f.Weight, *it, c);
}

void FieldCodec<ConstraintSource>::WriteTo(const ConstraintSource& f, Json& out, FieldWriteContext& c) {
  out = Json{{"Source", FieldCodec<Transform*>::Write(f.SourceTransform, c)}, {"Weight", f.Weight}};
}

ConstraintSource Constraint::GetSource(int index) const {
  // A bad index yields an empty source of weight 0 without a warning, unlike SetSource and
  // RemoveSource.
  if (index < 0 || index >= SourceCount()) return {nullptr, 0.0f};
  return _sources[static_cast<std::size_t>(index)];
}

int Constraint::AddSource(ConstraintSource source) {
  _sources.push_back(source);
  SourcesChanged();
  return SourceCount() - 1;
}

void Constraint::SetSource(int index, ConstraintSource source) {
  if (index < 0 || index >= SourceCount()) {
    Log::Warning("Constraint on " + World::PathOf(GetGameObject()) + " has no source " + std::to_string(index));
    return;
  }
  _sources[static_cast<std::size_t>(index)] = source;
  SourcesChanged();
}

void Constraint::RemoveSource(int index) {
  if (index < 0 || index >= SourceCount()) {
    Log::Warning("Constraint on " + World::PathOf(GetGameObject()) + " has no source " + std::to_string(index));
    return;
  }
  // Later sources move down by one, so indices a caller kept for them no longer match.
  _sources.erase(_sources.begin() + index);
  SourcesChanged();
}

void Constraint::SetSources(std::vector<ConstraintSource> sources) {
  _sources = std::move(sources);
  SourcesChanged();
}

void Constraint::Evaluate() {
  if (ConstraintActive) Apply();
}

void Constraint::Fields(FieldVisitor& f) {
  f("ConstraintActive", ConstraintActive);
  f("Weight", Weight);
  f("Sources", _sources);
}

// Reading the fields fills _sources directly, and UsableSources returns nothing until _alive has
// been built from it.
void Constraint::Awake() { TrackSources(); }

void Constraint::OnEnable() { JoinFacility<ConstraintSystem>(*this); }

void Constraint::OnDisable() { LeaveFacility<ConstraintSystem>(*this); }

// The first constraint to get here evaluates them all; further calls in the same frame return at
// once.
void Constraint::LateUpdate() { GetWorld().Service<ConstraintSystem>().EvaluateFrame(); }

void Constraint::TrackSources() {
  _alive.clear();
  for (const ConstraintSource& s : _sources) {
    // The owner is recorded so that UsableSources can check it still exists before taking its
    // transform.
    _alive.emplace_back(s.SourceTransform != nullptr ? &s.SourceTransform->Owner() : nullptr);
  }
}

void Constraint::SourcesChanged() {
  TrackSources();
  // The evaluation order depends on the sources, so it has to be worked out again. FindService
  // avoids creating the system just for this.
  if (auto* system = GetWorld().FindService<ConstraintSystem>()) system->OrderChanged();
}

std::vector<Constraint::Usable> Constraint::UsableSources() const {
  std::vector<Usable> usable;
  for (std::size_t i = 0; i < _sources.size() && i < _alive.size(); ++i) {
    const GameObject* source = _alive[i].Get();
    if (source != nullptr && _sources[i].Weight > 0.0f) {
      // The index is the place in _sources, which differs from the place in this list once a
      // source has been skipped.
      usable.push_back({&source->GetTransform(), _sources[i].Weight, static_cast<int>(i)});
    }
  }
  return usable;
}

// The rest pose is stored relative to the parent, so it moves along with the parent.
Vector3 Constraint::RestPosition(Vector3 localRest) const {
  const Transform* parent = GetTransform().Parent();
  return parent != nullptr ? parent->TransformPoint(localRest) : localRest;
}

Quaternion Constraint::RestRotation(Vector3 localEulerRest) const {
  const Transform* parent = GetTransform().Parent();
  const Quaternion rest = Quaternion::Euler(localEulerRest);
  return parent != nullptr ? parent->Rotation() * rest : rest;
}

Vector3 Constraint::Average(const std::vector<Vector3>& values, const std::vector<Usable>& sources, Vector3 rest) {
  Vector3 sum;
  float total = 0.0f;
  for (std::size_t i = 0; i < values.size(); ++i) {
    sum += values[i] * sources[i].Weight;
    total += sources[i].Weight;
  }
  // Weights adding up to less than 1 leave the remainder to the rest value: one source at 8 with
  // weight 0.25 and a rest of 4 gives 2 + 3 = 5. From 1 upwards the sum is divided by the total
  // and rest has no say.
  return total >= 1.0f ? sum / total : sum + rest * (1.0f - total);
}

Quaternion Constraint::Average(const std::vector<Quaternion>& values, const std::vector<Usable>& sources,
                               Quaternion rest) {
  // A normalised weighted sum, each rotation taken on the same side as the first.
  Quaternion sum{0.0f, 0.0f, 0.0f, 0.0f};
  float total = 0.0f;
  const auto add = [&sum, &values](Quaternion q, float weight) {
    // q and -q are the same rotation, so flipping the sign stops equal rotations from cancelling
    // out. The first value sets the side, so the list must not be empty.
    const float side = Quaternion::Dot(q, values.front()) < 0.0f ? -weight : weight;
    sum = {sum.x + q.x * side, sum.y + q.y * side, sum.z + q.z * side, sum.w + q.w * side};
  };
  for (std::size_t i = 0; i < values.size(); ++i) {
    add(values[i], sources[i].Weight);
    total += sources[i].Weight;
  }
  if (total < 1.0f) add(rest, 1.0f - total);
  return sum.Normalized();
}

void Constraint::SetPositionAxes(Vector3 worldPosition, Axis axes) const {
  if (axes == Axis::None) return;
  Transform& t = GetTransform();
  const Transform* parent = t.Parent();
  Vector3 local = parent != nullptr ? parent->InverseTransformPoint(worldPosition) : worldPosition;
  const Vector3 current = t.LocalPosition();
  for (int i = 0; i < 3; ++i) {
    // The axes are those of local space; an axis left out keeps its present local value.
    if (!HasAxis(axes, i)) local[i] = current[i];
  }
  t.SetLocalPosition(local);
}

void Constraint::SetRotationAxes(Quaternion worldRotation, Axis axes) const {
  if (axes == Axis::None) return;
  Transform& t = GetTransform();
  const Transform* parent = t.Parent();
  const Quaternion local = parent != nullptr ? Quaternion::Inverse(parent->Rotation()) * worldRotation : worldRotation;
  // With all axes chosen, the quaternion is set directly and needs no conversion to Euler angles
  // and back.
  if (axes == Axis::All) {
    t.SetLocalRotation(local);
    return;
  }
  Vector3 euler = local.EulerAngles();
  const Vector3 current = t.LocalEulerAngles();
  for (int i = 0; i < 3; ++i) {
    if (!HasAxis(axes, i)) euler[i] = current[i];
  }
  t.SetLocalEulerAngles(euler);
}

}  // namespace engine
