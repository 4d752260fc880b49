#pragma once
// The physics of a world: ray casts and sphere overlaps against the active colliders, rigid bodies
// and spring joints, and trigger-enter events. Reached as world.Service<PhysicsWorld>().
//
// The physics step (FramePhase::Physics) moves the bodies, then finds the collider pairs that
// began to overlap this frame. A pair reports when at least one of the two is a trigger and at
// least one has an attached rigid body (kinematic ones count); colliders of the same body never
// pair. Both objects are told: OnTriggerEnter(other) runs on every component of each collider's
// object (and of its rigid body's object, when that is another one). A pair reports again only
// after it has stopped overlapping, or one of its colliders was disabled, and begins again.
//
// Bodies that collide (RigidBody::Collisions) are kept out of solid colliders that belong to no
// other moving body: their motion is cut into steps shorter than half their smallest collider, so
// they do not pass through a wall at the speeds a frame allows. A contact tells the collision
// receivers of both objects once (before the trigger entries); it ends when the two are more
// than a hair apart after a step, or one of the colliders is disabled.
//
// Queries see the colliders as they stood when the physics last synchronised: at this frame's
// physics step, or at the first query of the frame, or when colliders were added or removed since.
// Code that moves colliders and asks again in the same frame calls SyncTransforms() first.
// Colliders on inactive objects and disabled colliders are never seen.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/bounds.h"
#include "platform/collider.h"
#include "platform/math.h"
#include "platform/ray.h"
#include "platform/raycast_hit.h"

namespace engine {

class BoundingVolumeTree;
class RigidBody;
class SpringJoint;
class World;

// Whether a query meets trigger colliders.
enum class TriggerHits {
  Default,  // as PhysicsWorld::QueriesHitTriggers says
  Ignore,
  Collide,
};

class PhysicsWorld {
 public:
  static constexpr int AllLayers = -1;
  // Layer 2 is left out of ray casts unless a mask names it.
  static constexpr int IgnoreRaycastLayer = 2;
  static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
  static constexpr float Unlimited = std::numeric_limits<float>::infinity();

  explicit PhysicsWorld(World& world);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The nearest collider on a layer of `layerMask` that the ray meets within `maxDistance`. A
  // collider the ray starts inside is not hit.
  [[nodiscard]] std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = Unlimited,
                                                  int layerMask = DefaultRaycastLayers,
                                                  TriggerHits triggers = TriggerHits::Default);
  // The colliders on a layer of `layerMask` that touch or lie inside the sphere, in the order
  // they were enabled.
  [[nodiscard]] std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = AllLayers,
                                                     TriggerHits triggers = TriggerHits::Default);
  // Reads every collider's placement now, and which rigid body moves it (after re-parenting).
  void SyncTransforms();

  Vector3 Gravity{0.0f, -9.81f, 0.0f};
  bool QueriesHitTriggers = true;

  // Membership, kept by the components as they are enabled and disabled.
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(RigidBody& body);
  void Remove(RigidBody& body);
  void Add(SpringJoint& joint);
  void Remove(SpringJoint& joint);
  [[nodiscard]] bool Contains(const RigidBody& body) const;

 private:
  struct Entry {
    Collider* Owner;
    std::uint32_t Id;  // enable order: results and events come in this order
    CollisionShape Shape;
    RigidBody* Body = nullptr;
  };

  // Where a colliding body's own collider meets a solid one.
  struct Blocker {
    std::uint32_t OwnId, OtherId;
    Vector3 Normal;  // from the solid collider towards the body
  };

  void Step();
  void Integrate(float deltaTime);
  // The body's own colliders, where they stood at the last sync.
  [[nodiscard]] std::vector<const Entry*> OwnEntries(const RigidBody& body) const;
  // The first solid collider the body's own colliders meet when moved by `offset` and grown by
  // `margin`; nothing when the way is clear.
  [[nodiscard]] std::optional<Blocker> FirstBlocker(const RigidBody& body, const std::vector<const Entry*>& own,
                                                    Vector3 offset, float margin) const;
  // Moves a colliding body by `delta` from `position` (its offset from the last sync in
  // `synced`), stopping or bouncing at what it meets; returns where it ends.
  Vector3 MoveColliding(RigidBody& body, const std::vector<const Entry*>& own, Vector3 synced, Vector3 position,
                        Vector3 delta, std::vector<Blocker>& met);
  void EnsureSynced();
  void Sync();
  void FindTriggerEntries();
  [[nodiscard]] bool Hits(const Entry& entry, int layerMask, TriggerHits triggers) const;
  void DropPairsOf(std::uint32_t id);

  World& _world;
  int _hook;
  std::vector<Entry> _entries;
  std::vector<Bounds> _bounds;  // parallel to _entries
  std::unordered_map<const Collider*, std::size_t> _index;
  std::unique_ptr<BoundingVolumeTree> _tree;
  std::vector<RigidBody*> _bodies;
  std::vector<SpringJoint*> _joints;
  std::unordered_set<std::uint64_t> _pairs;     // overlapping trigger pairs, by ids (lower first)
  std::unordered_set<std::uint64_t> _contacts;  // touching collision pairs, likewise
  std::uint32_t _nextId = 0;
  bool _membershipChanged = true;
  int _refits = 0;
  std::int64_t _syncedFrame = -1;
};

}  // namespace engine
