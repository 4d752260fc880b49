#pragma once
// Puts a character's pose (character_pose.h) on its model each frame: the arms and legs turn
// about their shoulders and hips (the top of each limb's mesh), the head parts about the neck,
// the body (the figure) bobs, hops and squashes. Everything is measured from the rest pose the
// parts had when the rig was bound, so a pose at rest leaves the model as it was built.
//
// A character's animation controller owns one, names its parts as fields ("Figure", "ArmLeft",
// "ArmRight", "LegLeft", "LegRight", "Head", and "HeadParts" for more parts that turn with the
// head, such as hair) and calls Follow once a frame after its animator has been evaluated (a
// LateUpdate); a part not named is not moved.

#include <string_view>
#include <vector>

#include "agents/character_pose.h"
#include "platform/fields.h"
#include "platform/math.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace padvinder {

class PoseRig {
 public:
  engine::Transform* Figure = nullptr;
  engine::Transform* ArmLeft = nullptr;
  engine::Transform* ArmRight = nullptr;
  engine::Transform* LegLeft = nullptr;
  engine::Transform* LegRight = nullptr;
  engine::Transform* Head = nullptr;
  std::vector<engine::Transform*> HeadParts;
  // Seconds of one stride (two steps) at a full walk.
  float StrideSeconds = 0.6f;

  void Fields(engine::FieldVisitor& f);

  // Reads the animator's state and walking blend and poses the model; `dt` advances the stride.
  void Follow(const engine::Animator* animator, float dt, float clock, bool cheering);
  // Puts a pose on the model (binding the rest pose first if needed).
  void Apply(const Pose& pose);

  [[nodiscard]] float WalkPhase() const { return _phase; }

 private:
  struct Part {
    engine::Transform* Target = nullptr;
    engine::Vector3 RestPosition;
    engine::Quaternion RestRotation;
    engine::Vector3 RestScale;
    engine::Vector3 Pivot;  // in the parent's space
  };
  void Bind();
  // A part's rest pose; a limb turns about the top of its mesh, a head part about the neck.
  static Part Rest(engine::Transform* target, bool limb);
  static void Turn(const Part& part, engine::Quaternion turn);

  bool _bound = false;
  Part _figure;
  Part _arms[2];  // left, right
  Part _legs[2];
  std::vector<Part> _head;
  float _phase = 0;
};

}  // namespace padvinder
