/*
 * Gives colliders their common behaviour: a world-space shape, the queries on it, and membership
 * of the physics world while enabled. Shape is rebuilt from the current transform on each call,
 * with the geometry left to the subclass's MakeShape, so query results follow the object without
 * any cache to refresh.
 */
#include "platform/collider.h"

#include <cmath>

#include "engine/facility_membership.h"
#include "engine/shape_queries.h"
#include "engine/world_pose.h"
#include "platform/fields.h"
#include "platform/physics_world.h"
#include "platform/rigid_body.h"
#include "platform/world.h"

namespace engine {

GameObject& RaycastHit::Object() const { return HitCollider->GetGameObject(); }

Transform& RaycastHit::HitTransform() const { return HitCollider->GetTransform(); }

CollisionShape Collider::Shape() const {
  const WorldPose pose = WorldPose::Of(GetTransform());
  // Mirrored objects have negative scale, but sizes need magnitudes. The centre still goes through
  // the signed pose.
  const Vector3 scale{std::fabs(pose.Scale.x), std::fabs(pose.Scale.y), std::fabs(pose.Scale.z)};
  return MakeShape(pose.TransformPoint(Center), pose.Rotation, scale);
}

Bounds Collider::GetBounds() const { return shapes::BoundsOf(Shape()); }

std::optional<RaycastHit> Collider::Raycast(const Ray& ray, float maxDistance) const {
  const auto hit = shapes::Raycast(Shape(), ray, maxDistance);
  if (!hit) return std::nullopt;
  // The cast is needed because a hit carries a non-const collider while the query itself is const.
  return RaycastHit{ray.GetPoint(hit->Distance), hit->Normal, hit->Distance, const_cast<Collider*>(this)};
}

Vector3 Collider::ClosestPoint(Vector3 point) const { return shapes::ClosestPoint(Shape(), point); }

RigidBody* Collider::AttachedRigidBody() const {
  for (const GameObject* o = &GetGameObject(); o != nullptr; o = o->Parent()) {
    // A disabled body is passed over and the search goes on upwards, so the nearest active one at
    // or above this object is returned, or null.
    if (RigidBody* body = o->GetComponent<RigidBody>(); body != nullptr && body->IsActiveAndEnabled()) return body;
  }
  return nullptr;
}

void Collider::Fields(FieldVisitor& f) {
  f("IsTrigger", IsTrigger);
  f("Center", Center);
}

void Collider::OnEnable() { JoinFacility<PhysicsWorld>(*this); }

void Collider::OnDisable() { LeaveFacility<PhysicsWorld>(*this); }

}  // namespace engine
