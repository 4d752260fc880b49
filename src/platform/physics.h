#pragma once
// The physics components that scene files may name: BoxCollider, SphereCollider,
// CapsuleCollider, RigidBody, SpringJoint.

namespace engine {

class ComponentRegistry;

void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
