#pragma once
// A virtual camera: a place and a lens the camera brain (camera_brain.h) may put the real camera
// in. Without Follow it stands where its object stands (which may ride a dolly cart); with
// Follow it moves to the target's position plus FollowOffset (world space), and with LookAt it
// turns to face that target. Damping is the time, in seconds, it takes to make up most of the way
// (0: at once). The brain updates the cameras it shows in its late step; the object's transform
// then holds the camera's pose.

#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace engine {

class Transform;
class VirtualCamera;
class World;

// The enabled virtual cameras of a world, reached as world.Service<VirtualCameraList>().
class VirtualCameraList {
 public:
  explicit VirtualCameraList(World& /*world*/) {}
  void Add(VirtualCamera& camera);
  void Remove(VirtualCamera& camera);
  // In the order they were enabled.
  [[nodiscard]] const std::vector<VirtualCamera*>& Cameras() const { return _cameras; }
  [[nodiscard]] std::uint64_t NextOrder() { return ++_order; }

 private:
  std::vector<VirtualCamera*> _cameras;
  std::uint64_t _order = 0;
};

// Where a camera is and how wide it sees.
struct CameraPose {
  Vector3 Position;
  Quaternion Rotation;
  float FieldOfView = 60;

  // From `a` (t = 0) to `b` (t = 1).
  [[nodiscard]] static CameraPose Lerp(const CameraPose& a, const CameraPose& b, float t);
};

class VirtualCamera final : public Component {
 public:
  // The live camera is the enabled one of the highest priority (the latest enabled of equals),
  // unless a timeline's camera shot says otherwise.
  int Priority = 10;
  Transform* Follow = nullptr;
  Vector3 FollowOffset;
  float FollowDamping = 0;
  Transform* LookAt = nullptr;
  float LookAtDamping = 0;
  // Vertical, in degrees.
  float FieldOfView = 60;

  // Moves and turns by Follow and LookAt over `deltaTime` (snapping when it is negative) and
  // returns the pose.
  CameraPose UpdateState(float deltaTime);
  [[nodiscard]] CameraPose State() const;
  // The order it was last enabled in, among all virtual cameras of its world.
  [[nodiscard]] std::uint64_t EnableOrder() const { return _enableOrder; }

  void Fields(FieldVisitor& f) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::uint64_t _enableOrder = 0;
  bool _snap = true;  // the first update after enabling goes straight to the targets
  Vector3 _position;  // the pose of the last update
  Quaternion _rotation;
};

}  // namespace engine
