#pragma once
// Constraints place their object from source objects, each source with a weight. The constraint
// system (ConstraintSystem) evaluates every active one once a frame in the late step, before any
// other LateUpdate work, and constraints whose sources or parents are moved by other constraints
// after those.
//
// Rules shared by all of them:
//  - Sources that are gone or weigh 0 or less count for nothing; with no usable source at all the
//    constraint leaves its object alone.
//  - With a total source weight W of 1 or more the sources are averaged by weight; below 1 the rest
//    value takes the remaining 1 - W. (Weights above 1 are allowed: two sources weighing 1 and 10
//    give a heavy bias towards the second.)
//  - Weight (0-1) blends from the rest value to that result.
//  - Only the axes in the axis mask are set, as local values in the parent's frame; the others
//    keep theirs. Rest values are local too: a position, or Euler angles in degrees.

#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/json_fwd.h"
#include "platform/math.h"
#include "platform/object.h"

namespace engine {

class Transform;

// Axes a constraint sets. The names are the scene-file names of the masks, value i at index i.
enum class Axis : int { None = 0, X = 1, Y = 2, XY = 3, Z = 4, XZ = 5, YZ = 6, All = 7 };

template <>
struct EnumNames<Axis> {
  static constexpr const char* Names[] = {"None", "X", "Y", "XY", "Z", "XZ", "YZ", "All"};
};

[[nodiscard]] constexpr bool HasAxis(Axis mask, int axis) { return (static_cast<int>(mask) >> axis & 1) != 0; }

struct ConstraintSource {
  Transform* SourceTransform = nullptr;
  float Weight = 1;
};

// In scene files: {"Source": "Path/To/Object", "Weight": 1}.
template <>
struct FieldCodec<ConstraintSource> : WriteByValue<FieldCodec<ConstraintSource>, ConstraintSource> {
  static void Read(ConstraintSource& f, const Json& j, FieldReadContext& c);
  static void WriteTo(const ConstraintSource& f, Json& out, FieldWriteContext& c);
};

class Constraint : public Component {
 public:
  bool ConstraintActive = true;
  float Weight = 1;

  [[nodiscard]] int SourceCount() const { return static_cast<int>(_sources.size()); }
  // The source at `index`; an empty one outside the list.
  [[nodiscard]] ConstraintSource GetSource(int index) const;
  // Returns the new source's index.
  int AddSource(ConstraintSource source);
  // An index outside the list is logged and changes nothing.
  void SetSource(int index, ConstraintSource source);
  void RemoveSource(int index);
  void SetSources(std::vector<ConstraintSource> sources);

  // Places the object now, if the constraint is active.
  void Evaluate();
  // Whether it sets the position (else only the rotation): on one object those go first.
  [[nodiscard]] virtual bool MovesPosition() const = 0;

  void Fields(FieldVisitor& f) override;

 protected:
  struct Usable {
    const Transform* Source;
    float Weight;
    int Index;
  };

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  virtual void Apply() = 0;

  [[nodiscard]] std::vector<Usable> UsableSources() const;
  [[nodiscard]] Vector3 RestPosition(Vector3 localRest) const;
  [[nodiscard]] Quaternion RestRotation(Vector3 localEulerRest) const;
  // The weighted average of `values`, the rest value taking what the weights leave below 1.
  [[nodiscard]] static Vector3 Average(const std::vector<Vector3>& values, const std::vector<Usable>& sources,
                                       Vector3 rest);
  [[nodiscard]] static Quaternion Average(const std::vector<Quaternion>& values, const std::vector<Usable>& sources,
                                          Quaternion rest);
  void SetPositionAxes(Vector3 worldPosition, Axis axes) const;
  void SetRotationAxes(Quaternion worldRotation, Axis axes) const;

 private:
  friend class ConstraintSystem;

  // Handles that tell when a source object has gone, taken while the pointers are fresh.
  void TrackSources();
  void SourcesChanged();

  std::vector<ConstraintSource> _sources;
  std::vector<Ref<GameObject>> _alive;
};

}  // namespace engine
