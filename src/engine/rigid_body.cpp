/*
 * Takes pushes on a body, either into its velocity at once or into a pending acceleration, and
 * enters or leaves the PhysicsWorld as the body is enabled or disabled.
 */
#include "platform/rigid_body.h"

#include <cmath>

#include "engine/facility_membership.h"
#include "platform/fields.h"
#include "platform/physics_world.h"
#include "platform/world.h"

namespace engine {

namespace {
// Massless bodies would take infinite accelerations.
constexpr float LeastMass = 1e-7f;
}  // namespace

// Force 10 on mass 2 adds 5 to the pending acceleration; Impulse 10 adds 5 to the velocity at
// once.
void RigidBody::AddForce(Vector3 force, ForceMode mode) {
  if (IsKinematic) return;
  const float mass = std::fmax(Mass, LeastMass);
  switch (mode) {
    case ForceMode::Force:
      _pendingAcceleration += force / mass;
      break;
    case ForceMode::Acceleration:
      _pendingAcceleration += force;
      break;
    case ForceMode::Impulse:
      _velocity += force / mass;
      break;
    case ForceMode::VelocityChange:
      _velocity += force;
      break;
  }
}

void RigidBody::Fields(FieldVisitor& f) {
  f("Mass", Mass);
  f("Drag", Drag);
  f("UseGravity", UseGravity);
  f("IsKinematic", IsKinematic);
  f("Collisions", Collisions);
  f("Bounciness", Bounciness);
}

void RigidBody::OnEnable() {
  // A position remembered from before the body was disabled must not count as its last one.
  _hasLastPosition = false;
  JoinFacility<PhysicsWorld>(*this);
}

void RigidBody::OnDisable() { LeaveFacility<PhysicsWorld>(*this); }

}  // namespace engine
