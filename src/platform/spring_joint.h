#pragma once
// A spring between this object's rigid body and a connected body (or a fixed point in the world
// when there is none). It pulls only while the anchors are farther apart than MaxDistance, and
// pushes only while they are closer than MinDistance; Damper resists the anchors' relative speed
// along the spring meanwhile.

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"

namespace engine {

class RigidBody;

class SpringJoint final : public Component {
 public:
  // nullptr: the connected anchor is a point in world space.
  RigidBody* ConnectedBody = nullptr;
  // In this object's local space.
  Vector3 Anchor;
  // In the connected body's local space (world space without one).
  Vector3 ConnectedAnchor;
  // The connected anchor is placed where the anchor is when the body is first connected, so the
  // spring starts at rest.
  bool AutoConfigureConnectedAnchor = true;
  float Spring = 10;
  float Damper = 0.2f;
  float MinDistance = 0;
  float MaxDistance = 0;

  // The anchors' distance now.
  [[nodiscard]] float CurrentDistance() const;

  void Fields(FieldVisitor& f) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  // The connected body if it still exists; configures the connected anchor on a new connection.
  RigidBody* Connection();
  [[nodiscard]] Vector3 ConnectedAnchorWorld(const RigidBody* connected) const;

  RigidBody* _connectedSeen = nullptr;
  Ref<RigidBody> _connected;
  bool _configured = false;
};

}  // namespace engine
