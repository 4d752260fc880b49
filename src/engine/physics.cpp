/*
 * Registers the collider, rigid body and spring joint types with the given component registry,
 * each under a string equal to its class name, so renaming a class here does not change its key.
 */
#include "platform/physics.h"

#include "platform/box_collider.h"
#include "platform/capsule_collider.h"
#include "platform/component_registry.h"
#include "platform/rigid_body.h"
#include "platform/sphere_collider.h"
#include "platform/spring_joint.h"

namespace engine {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
  registry.Register<BoxCollider>("BoxCollider");
  registry.Register<SphereCollider>("SphereCollider");
  registry.Register<CapsuleCollider>("CapsuleCollider");
  registry.Register<RigidBody>("RigidBody");
  registry.Register<SpringJoint>("SpringJoint");
}

}  // namespace engine
