#include "platform/virtual_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/facility_membership.h"
#include "platform/fields.h"
#include "platform/transform.h"

namespace engine {

namespace {

// The share of the way made up in `deltaTime` by a damping of `damping` seconds: about 99 % of
// it within the damping time.
float DampingShare(float damping, float deltaTime) {
  if (deltaTime < 0 || !(damping > 0)) return 1;
  return 1 - std::exp(-4.6f * deltaTime / damping);
}

}  // namespace

CameraPose CameraPose::Lerp(const CameraPose& a, const CameraPose& b, float t) {
  return {Vector3::LerpUnclamped(a.Position, b.Position, t), Quaternion::Slerp(a.Rotation, b.Rotation, t),
          Mathf::LerpUnclamped(a.FieldOfView, b.FieldOfView, t)};
}

void VirtualCameraList::Add(VirtualCamera& camera) {
  if (std::find(_cameras.begin(), _cameras.end(), &camera) == _cameras.end()) _cameras.push_back(&camera);
}

void VirtualCameraList::Remove(VirtualCamera& camera) { std::erase(_cameras, &camera); }

void VirtualCamera::Fields(FieldVisitor& f) {
  f("Priority", Priority);
  f("Follow", Follow);
  f("FollowOffset", FollowOffset);
  f("FollowDamping", FollowDamping);
  f("LookAt", LookAt);
  f("LookAtDamping", LookAtDamping);
  f("FieldOfView", FieldOfView);
}

void VirtualCamera::OnEnable() {
  _enableOrder = GetWorld().Service<VirtualCameraList>().NextOrder();
  _snap = true;
  JoinFacility<VirtualCameraList>(*this);
}

void VirtualCamera::OnDisable() { LeaveFacility<VirtualCameraList>(*this); }

CameraPose VirtualCamera::UpdateState(float deltaTime) {
  if (_snap) deltaTime = -1;
  _snap = false;
  Transform& self = GetTransform();
  // Damping starts from the camera's own last pose: whatever moves the object meanwhile (a dolly
  // cart turning it along the track) does not pull the view off its target.
  if (Follow != nullptr) {
    const Vector3 goal = Follow->Position() + FollowOffset;
    const Vector3 from = deltaTime < 0 ? goal : _position;
    self.SetPosition(Vector3::LerpUnclamped(from, goal, DampingShare(FollowDamping, deltaTime)));
  }
  if (LookAt != nullptr) {
    const Vector3 towards = LookAt->Position() - self.Position();
    if (towards.SqrMagnitude() > 1e-10f) {
      const Quaternion goal = Quaternion::LookRotation(towards, Vector3::up);
      const Quaternion from = deltaTime < 0 ? goal : _rotation;
      self.SetRotation(Quaternion::Slerp(from, goal, DampingShare(LookAtDamping, deltaTime)));
    }
  }
  _position = self.Position();
  _rotation = self.Rotation();
  return State();
}

CameraPose VirtualCamera::State() const { return {GetTransform().Position(), GetTransform().Rotation(), FieldOfView}; }

}  // namespace engine
