/*
 * Walks from the transform up to its root, storing each ancestor, then goes back down so that each
 * local pose is applied to its parent's finished pose.
 */
#include "engine/world_pose.h"

#include <vector>

#include "platform/transform.h"

namespace engine {

WorldPose WorldPose::Of(const Transform& transform) {
  constexpr int Inline = 16;
  const Transform* chain[Inline];
  std::vector<const Transform*> deep;
  int depth = 0;
  for (const Transform* t = &transform; t != nullptr; t = t->Parent()) {
    if (depth < Inline) {
      chain[depth] = t;
    } else {
      deep.push_back(t);
    }
    ++depth;
  }
  // In a chain of 18, indices 16 and 17 read deep[0] and deep[1].
  const auto at = [&](int i) { return i < Inline ? chain[i] : deep[static_cast<std::size_t>(i - Inline)]; };
  WorldPose pose;
  for (int i = depth - 1; i >= 0; --i) {
    const Transform* t = at(i);
    // Position goes first: TransformPoint must still see the parent's Rotation and Scale.
    pose.Position = pose.TransformPoint(t->LocalPosition());
    pose.Rotation = pose.Rotation * t->LocalRotation();
    pose.Scale = Vector3::Scale(pose.Scale, t->LocalScale());
  }
  return pose;
}

}  // namespace engine
