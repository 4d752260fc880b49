#pragma once
// A component told when a rigid body that collides (RigidBody::Collisions is not None) runs into
// a solid collider. PhysicsWorld tells every enabled receiver on the body's object and on the
// other collider's object, once per contact: the contact begins again only after the two have
// come apart (see physics_world.h).

namespace engine {

class Collider;

class CollisionReceiver {
 public:
  virtual ~CollisionReceiver() = default;

  // `other` is the collider on the far side of the contact.
  virtual void OnCollisionEnter(Collider& other) = 0;
};

}  // namespace engine
