/*
 * Keeps the two ends of a spring: an anchor on this object and one on a connected body, or in the
 * world without one. Connection() notices a changed ConnectedBody and sets up the far anchor,
 * which ConnectedAnchorWorld then turns into a world point.
 */
#include "platform/spring_joint.h"

#include "engine/facility_membership.h"
#include "platform/fields.h"
#include "platform/physics_world.h"
#include "platform/rigid_body.h"
#include "platform/world.h"

namespace engine {

float SpringJoint::CurrentDistance() const {
  // A const method cannot renew the handle, so a body assigned since the last Connection() is read
  // through its plain pointer.
  const RigidBody* connected = ConnectedBody == _connectedSeen ? _connected.Get() : ConnectedBody;
  return Vector3::Distance(GetTransform().TransformPoint(Anchor), ConnectedAnchorWorld(connected));
}

void SpringJoint::Fields(FieldVisitor& f) {
  f("ConnectedBody", ConnectedBody);
  f("Anchor", Anchor);
  f("ConnectedAnchor", ConnectedAnchor);
  f("AutoConfigureConnectedAnchor", AutoConfigureConnectedAnchor);
  f("Spring", Spring);
  f("Damper", Damper);
  f("MinDistance", MinDistance);
  f("MaxDistance", MaxDistance);
}

void SpringJoint::OnEnable() { JoinFacility<PhysicsWorld>(*this); }

void SpringJoint::OnDisable() { LeaveFacility<PhysicsWorld>(*this); }

RigidBody* SpringJoint::Connection() {
  if (ConnectedBody != _connectedSeen) {
    // A new connection: the handle is taken now, while the pointer is fresh.
    _connectedSeen = ConnectedBody;
    _connected = ConnectedBody;
    _configured = false;
  }
  RigidBody* connected = _connected.Get();
  // Done once per connection, so the anchor then moves with the body. With the anchor at (0, 2, 0)
  // and an unrotated, unscaled body at (0, 5, 0), it stores (0, -3, 0).
  if (!_configured) {
    if (AutoConfigureConnectedAnchor) {
      const Vector3 anchor = GetTransform().TransformPoint(Anchor);
      ConnectedAnchor = connected != nullptr ? connected->GetTransform().InverseTransformPoint(anchor) : anchor;
    }
    _configured = true;
  }
  return connected;
}

Vector3 SpringJoint::ConnectedAnchorWorld(const RigidBody* connected) const {
  return connected != nullptr ? connected->GetTransform().TransformPoint(ConnectedAnchor) : ConnectedAnchor;
}

}  // namespace engine
