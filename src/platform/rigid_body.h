#pragma once
// A rigid body: moves its object under gravity, forces and spring joints, and makes the colliders
// on its object (and below it) report trigger entries. By default there is no collision
// response: bodies pass through everything. A body whose Collisions is Stop or Bounce is kept out
// of solid (non-trigger) colliders that belong to no other moving body: it stops there, or
// bounces off, and collision receivers (collision_receiver.h) are told. A kinematic body is
// moved by its transform only; it still produces trigger entries and pulls on the joints
// connected to it.

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/math.h"

namespace engine {

enum class ForceMode {
  Force,           // mass-dependent, spread over the next physics step
  Acceleration,    // mass-independent, spread over the next physics step
  Impulse,         // mass-dependent, at once
  VelocityChange,  // mass-independent, at once
};

// What a moving body does when it meets a solid collider.
enum class CollisionResponse {
  None,    // passes through
  Stop,    // stays where it touched, at rest
  Bounce,  // leaves with its speed along the contact normal reversed, times Bounciness
};

template <>
struct EnumNames<CollisionResponse> {
  static constexpr const char* Names[] = {"None", "Stop", "Bounce"};
};

class RigidBody final : public Component {
 public:
  float Mass = 1;
  // Linear damping per second.
  float Drag = 0;
  bool UseGravity = true;
  bool IsKinematic = false;
  CollisionResponse Collisions = CollisionResponse::None;
  // Share of the normal speed kept by a bounce (0-1).
  float Bounciness = 0.5f;

  [[nodiscard]] Vector3 Velocity() const { return _velocity; }
  void SetVelocity(Vector3 velocity) { _velocity = velocity; }
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);

  void Fields(FieldVisitor& f) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  Vector3 _velocity;
  Vector3 _pendingAcceleration;  // Force and Acceleration until the next step
  Vector3 _lastPosition;         // kinematic bodies: velocity from how far the transform moved
  bool _hasLastPosition = false;
};

}  // namespace engine
