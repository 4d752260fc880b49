/*
 * Moves bodies and springs once per frame, answers ray and sphere queries, and reports contacts
 * and trigger entries. The frame hook runs Step, which integrates the bodies, syncs collider
 * shapes into the bounding tree and then looks for new trigger overlaps; queries share that tree
 * and sync it on demand. Entries and bounds are parallel arrays whose slots are the tree's item
 * numbers, so a membership change must lead to a rebuild before the tree is used again. Slots
 * shift on removal, so pairs and contacts are remembered by collider id and compared with the
 * previous step to tell what is new.
 */
#include "platform/physics_world.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/bounding_volume_tree.h"
#include "engine/receivers.h"
#include "engine/shape_queries.h"
#include "platform/collision_receiver.h"
#include "platform/rigid_body.h"
#include "platform/spring_joint.h"
#include "platform/world.h"

namespace engine {

namespace {

// Bodies and springs advance in steps of at most this many seconds, so stiff springs stay stable.
constexpr float LongestSubstep = 1.0f / 60.0f;
// Refits loosen the tree as things move about; it is rebuilt after this many.
constexpr int RefitsBeforeRebuild = 120;

// The smaller id goes in the upper half, so the order of the arguments does not matter: ids 7 and
// 3 give the same key as 3 and 7. Widening before the shift keeps the upper bits.
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
  return a < b ? (std::uint64_t{a} << 32) | b : (std::uint64_t{b} << 32) | a;
}

// Exactly the same numbers: the vector and rotation == of the engine let small moves through.
bool SameShape(const CollisionShape& a, const CollisionShape& b) {
  const auto same = [](Vector3 u, Vector3 v) { return u.x == v.x && u.y == v.y && u.z == v.z; };
  return a.ShapeKind == b.ShapeKind && same(a.Center, b.Center) && a.Rotation.x == b.Rotation.x &&
         a.Rotation.y == b.Rotation.y && a.Rotation.z == b.Rotation.z && a.Rotation.w == b.Rotation.w &&
         same(a.HalfExtents, b.HalfExtents) && same(a.Axis, b.Axis) && a.HalfSegment == b.HalfSegment &&
         a.Radius == b.Radius;
}

// Bit n of the mask stands for layer n, so mask 5 accepts layers 0 and 2. The layer must lie in 0
// to 31, since a longer shift is undefined.
bool OnLayer(int layer, int layerMask) { return ((static_cast<std::uint32_t>(layerMask) >> layer) & 1u) != 0; }

// The force the spring puts on the body at `a`, towards the anchor at `b`.
Vector3 SpringForce(const SpringJoint& joint, Vector3 a, Vector3 b, Vector3 velocityA, Vector3 velocityB) {
  const Vector3 delta = b - a;
  const float distance = delta.Magnitude();
  // Ends that coincide give no direction to pull in, and dividing by the distance below would blow
  // up.
  if (distance < 1e-6f) return Vector3::zero;
  const float least = joint.MinDistance;
  // A maximum below the minimum is raised to it, so the slack range is never inverted. With a
  // range of 1 to 3, distance 5 gives stretch 2, distance 0.5 gives -0.5 (a push), and distance 2
  // gives no force, damping included.
  const float most = std::fmax(joint.MinDistance, joint.MaxDistance);
  const float stretch = distance > most ? distance - most : (distance < least ? distance - least : 0.0f);
  if (stretch == 0.0f) return Vector3::zero;
  const Vector3 direction = delta / distance;
  // Positive while the ends move apart, which adds to the pull on `a`; negative while they
  // approach, which weakens it.
  const float closing = Vector3::Dot(velocityB - velocityA, direction);
  return direction * (joint.Spring * stretch + joint.Damper * closing);
}

// A colliding body stops this close to what it meets (by halving its last step), and its contact
// lasts while the two are nearer than ContactMargin.
constexpr int ContactBisections = 10;
constexpr float ContactMargin = 0.01f;

// The shape moved by `offset` and grown by `margin` on every side.
CollisionShape Moved(CollisionShape shape, Vector3 offset, float margin) {
  shape.Center += offset;
  shape.Radius += margin;
  shape.HalfExtents += Vector3::one * margin;
  return shape;
}

// Half the thinnest extent of the shape: a step no longer than this cannot jump over a wall as
// thick as the shape.
float HalfThickness(const CollisionShape& shape) {
  // Extents are measured from the centre, so a sphere of radius 0.5 gives 0.25 and a box with half
  // extents 1, 0.2 and 1 gives 0.1.
  if (shape.ShapeKind != CollisionShape::Kind::Box) return shape.Radius * 0.5f;
  return 0.5f * std::fmin(shape.HalfExtents.x, std::fmin(shape.HalfExtents.y, shape.HalfExtents.z));
}

// A contact that began this step, told once both sides' objects have been moved.
struct BeganContact {
  Ref<Collider> Own, Other;
};

void TellCollisionReceivers(GameObject& object, Collider& other) {
  TellReceivers<CollisionReceiver>(object, [&other](CollisionReceiver& r) { r.OnCollisionEnter(other); });
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : _world(world), _tree(std::make_unique<BoundingVolumeTree>()) {
  // The hook captures this object, so the destructor must take it out again; the world is held by
  // reference and has to outlive this object.
  _hook = world.AddFrameHook(FramePhase::Physics, [this] { Step(); });
}

PhysicsWorld::~PhysicsWorld() { _world.RemoveFrameHook(_hook); }

// --- membership ---

void PhysicsWorld::Add(Collider& collider) {
  if (_index.contains(&collider)) return;
  _index.emplace(&collider, _entries.size());
  // The body stays null until the next Sync looks it up, which the membership flag forces. Ids
  // grow with each addition, so they record the order of enabling even after slots have been
  // shuffled.
  _entries.push_back({&collider, _nextId++, {}, nullptr});
  _bounds.emplace_back();
  _membershipChanged = true;
}

void PhysicsWorld::Remove(Collider& collider) {
  const auto it = _index.find(&collider);
  if (it == _index.end()) return;
  const std::size_t slot = it->second;
  // Must come before the entry is overwritten, as its id is read from the slot. A collider added
  // again later gets a fresh id, so an overlap it is still in counts as a new entry.
  DropPairsOf(_entries[slot].Id);
  _index.erase(it);
  // The last entry fills the gap, so removal shifts nothing else: taking slot 1 out of four moves
  // slot 3 there. Its bounds and its index record must move with it.
  if (slot + 1 != _entries.size()) {
    _entries[slot] = _entries.back();
    _bounds[slot] = _bounds.back();
    _index[_entries[slot].Owner] = slot;
  }
  _entries.pop_back();
  _bounds.pop_back();
  _membershipChanged = true;
}

void PhysicsWorld::Add(RigidBody& body) {
  if (Contains(body)) return;
  _bodies.push_back(&body);
  _membershipChanged = true;
}

void PhysicsWorld::Remove(RigidBody& body) {
  std::erase(_bodies, &body);
  // Entries cache a pointer to their body, so the flag makes the next Sync look all of them up
  // again.
  _membershipChanged = true;
}

void PhysicsWorld::Add(SpringJoint& joint) {
  // Joints are not in the tree and no entry refers to them, so no membership flag is needed; a
  // joint added twice is kept once.
  if (std::find(_joints.begin(), _joints.end(), &joint) == _joints.end()) _joints.push_back(&joint);
}

void PhysicsWorld::Remove(SpringJoint& joint) { std::erase(_joints, &joint); }

bool PhysicsWorld::Contains(const RigidBody& body) const {
  return std::find(_bodies.begin(), _bodies.end(), &body) != _bodies.end();
}

void PhysicsWorld::DropPairsOf(std::uint32_t id) {
  // The id may sit in either half of the key, depending on whether its partner's id is larger or
  // smaller.
  const auto involves = [id](std::uint64_t key) {
    return static_cast<std::uint32_t>(key >> 32) == id || static_cast<std::uint32_t>(key) == id;
  };
  std::erase_if(_pairs, involves);
  std::erase_if(_contacts, involves);
}

// --- synchronising ---

void PhysicsWorld::SyncTransforms() {
  _membershipChanged = true;  // re-parenting may have changed which body moves a collider
  Sync();
}

void PhysicsWorld::EnsureSynced() {
  // Queries sync at most once per frame unless membership changes, so a transform moved after that
  // is seen only after SyncTransforms or the next sync.
  if (_membershipChanged || _syncedFrame != _world.Time().FrameCount()) Sync();
}

void PhysicsWorld::Sync() {
  const bool rebuild = _membershipChanged || _refits >= RefitsBeforeRebuild;
  if (_membershipChanged) {
    // Finding the attached body is done only when membership may have changed; otherwise the
    // cached pointer is reused.
    for (Entry& e : _entries) e.Body = e.Owner->AttachedRigidBody();
  }
  bool moved = false;
  for (std::size_t i = 0; i < _entries.size(); ++i) {
    const CollisionShape shape = _entries[i].Owner->Shape();
    // A rebuild recomputes every bound, even for shapes that compare equal: a new entry starts
    // with a default shape and bounds that were never derived from it.
    if (rebuild || !SameShape(shape, _entries[i].Shape)) {
      _entries[i].Shape = shape;
      _bounds[i] = shapes::BoundsOf(shape);
      moved = true;
    }
  }
  if (rebuild) {
    _tree->Build(_bounds);
    _refits = 0;
  } else if (moved) {
    // Item numbers are unchanged here, so the tree can keep its structure and take the new bounds.
    // Frames in which nothing moved cost no refit and do not count towards the rebuild.
    _tree->Refit(_bounds);
    ++_refits;
  }
  _membershipChanged = false;
  _syncedFrame = _world.Time().FrameCount();
}

// --- queries ---

bool PhysicsWorld::Hits(const Entry& entry, int layerMask, TriggerHits triggers) const {
  // The layer test applies to solid colliders and triggers alike; the world-wide
  // QueriesHitTriggers setting counts only when the caller asked for the default.
  if (!OnLayer(entry.Owner->GetGameObject().Layer(), layerMask)) return false;
  if (!entry.Owner->IsTrigger) return true;
  return triggers == TriggerHits::Collide || (triggers == TriggerHits::Default && QueriesHitTriggers);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int layerMask,
                                                TriggerHits triggers) {
  // The negated comparison also turns away a NaN distance, which a plain `< 0` test would let
  // through.
  if (ray.Direction.SqrMagnitude() == 0.0f || !(maxDistance >= 0.0f)) return std::nullopt;
  EnsureSynced();
  std::optional<RaycastHit> best;
  std::uint32_t bestId = 0;
  _tree->Raycast(ray, maxDistance, [&](int item, float& limit) {
    const Entry& e = _entries[static_cast<std::size_t>(item)];
    if (!Hits(e, layerMask, triggers)) return;
    const auto hit = shapes::Raycast(e.Shape, ray, limit);
    if (!hit) return;
    // Of two hits at the same distance the collider enabled first wins, so results repeat.
    if (best && (hit->Distance > best->Distance || (hit->Distance == best->Distance && e.Id > bestId))) return;
    best = RaycastHit{ray.GetPoint(hit->Distance), hit->Normal, hit->Distance, e.Owner};
    bestId = e.Id;
    // The limit is passed by reference, so lowering it to the nearest hit so far narrows what the
    // rest of the search has to consider.
    limit = hit->Distance;
  });
  return best;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask, TriggerHits triggers) {
  if (!(radius >= 0.0f)) return {};
  EnsureSynced();
  std::vector<const Entry*> found;
  // The tree only compares boxes, so each candidate still needs the exact shape test: a collider
  // near a corner of the box can lie outside the sphere.
  _tree->Query(Bounds::FromCenterExtents(center, {radius, radius, radius}), [&](int item) {
    const Entry& e = _entries[static_cast<std::size_t>(item)];
    if (Hits(e, layerMask, triggers) && shapes::OverlapsSphere(e.Shape, center, radius)) found.push_back(&e);
  });
  // Sorting by id returns the colliders in the order they were enabled, whatever order the tree
  // visited them in.
  std::sort(found.begin(), found.end(), [](const Entry* a, const Entry* b) { return a->Id < b->Id; });
  std::vector<Collider*> colliders;
  colliders.reserve(found.size());
  for (const Entry* e : found) colliders.push_back(e->Owner);
  return colliders;
}

// --- the physics step ---

void PhysicsWorld::Step() {
  // With no bodies the sync is skipped as well; a query will do it when one is needed.
  if (_bodies.empty()) {
    _pairs.clear();  // pairs need a body; none can be overlapping
    _contacts.clear();
    return;
  }
  const float deltaTime = _world.Time().DeltaTime();
  // A paused frame integrates nothing, which also avoids dividing by zero in Integrate, but
  // transforms moved by other code are still synced and can still enter triggers.
  if (deltaTime > 0.0f) {
    // Colliding bodies test their way against the colliders where they stand now.
    const bool colliding = std::any_of(_bodies.begin(), _bodies.end(), [](const RigidBody* b) {
      return !b->IsKinematic && b->Collisions != CollisionResponse::None;
    });
    if (colliding) EnsureSynced();
    Integrate(deltaTime);
  }
  // This has to be Sync and not EnsureSynced: the bodies have just moved, and an earlier sync in
  // this frame would make the frame check skip it.
  Sync();
  FindTriggerEntries();
}

std::vector<const PhysicsWorld::Entry*> PhysicsWorld::OwnEntries(const RigidBody& body) const {
  std::vector<const Entry*> own;
  for (const Entry& e : _entries) {
    // Relies on the body pointers cached by the last Sync. The result points into _entries, so it
    // holds only until a collider is added or removed.
    if (e.Body == &body && !e.Owner->IsTrigger) own.push_back(&e);
  }
  return own;
}

std::optional<PhysicsWorld::Blocker> PhysicsWorld::FirstBlocker(const RigidBody& body,
                                                                const std::vector<const Entry*>& own, Vector3 offset,
                                                                float margin) const {
  // Tests the body's shapes as they stood at the last sync, shifted by `offset`. It returns the
  // first overlap found, not the nearest; once one is found the remaining callbacks return at
  // once.
  std::optional<Blocker> found;
  for (const Entry* mine : own) {
    const CollisionShape shape = Moved(mine->Shape, offset, margin);
    _tree->Query(shapes::BoundsOf(shape), [&](int item) {
      const Entry& other = _entries[static_cast<std::size_t>(item)];
      if (found || other.Owner->IsTrigger || other.Body == &body) return;
      // Only colliders without a body and those of kinematic bodies block; two freely moving
      // bodies pass through each other.
      if (other.Body != nullptr && !other.Body->IsKinematic) return;
      if (!shapes::Overlap(shape, other.Shape)) return;
      // Points from the nearest point of the obstacle to the centre of the moving shape. If the
      // two coincide, as with a centre inside the obstacle, the normal is left zero and
      // MoveColliding picks a substitute.
      Vector3 normal = shape.Center - shapes::ClosestPoint(other.Shape, shape.Center);
      normal = normal.SqrMagnitude() > 1e-12f ? normal.Normalized() : Vector3::zero;
      found = Blocker{mine->Id, other.Id, normal};
    });
    if (found) return found;
  }
  return found;
}

Vector3 PhysicsWorld::MoveColliding(RigidBody& body, const std::vector<const Entry*>& own, Vector3 synced,
                                    Vector3 position, Vector3 delta, std::vector<Blocker>& met) {
  float thinnest = std::numeric_limits<float>::infinity();
  for (const Entry* e : own) thinnest = std::fmin(thinnest, HalfThickness(e->Shape));
  // Without solid colliders, or with one of zero thickness, no step length can be derived, so the
  // body moves freely.
  if (own.empty() || !(thinnest > 0.0f)) return position + delta;
  // A move of 0.5 by a sphere of radius 0.5 allows steps of 0.25 and so takes two. A zero move
  // still makes one step, so division by zero cannot occur.
  const int steps = std::max(1, static_cast<int>(std::ceil(delta.Magnitude() / thinnest)));
  const Vector3 step = delta / static_cast<float>(steps);
  for (int i = 0; i < steps; ++i) {
    // The entries keep their synced shapes during all substeps, so the offset is measured from the
    // synced position, not from the current one.
    const std::optional<Blocker> blocker = FirstBlocker(body, own, position + step - synced, 0.0f);
    if (!blocker) {
      position += step;
      continue;
    }
    // Creep up to the contact: the largest share of the step that stays clear.
    float clear = 0, blocked = 1;
    // `clear` is either zero or a share that tested free, so the body ends on the free side. Ten
    // halvings narrow the gap to 1/1024 of the step: if contact is at 0.3, the tries run 0.5,
    // 0.25, 0.375 and so on.
    for (int b = 0; b < ContactBisections; ++b) {
      const float mid = 0.5f * (clear + blocked);
      (FirstBlocker(body, own, position + step * mid - synced, 0.0f) ? blocked : clear) = mid;
    }
    position += step * clear;
    met.push_back(*blocker);
    // With no usable normal, the way the body came from serves as one, so the response acts
    // straight against its motion.
    const Vector3 normal = blocker->Normal == Vector3::zero ? -body._velocity.Normalized() : blocker->Normal;
    if (body.Collisions == CollisionResponse::Stop) {
      body._velocity = Vector3::zero;
    } else {
      const float into = Vector3::Dot(body._velocity, normal);
      // Only motion into the surface is changed; sliding along it or leaving it is kept. With a
      // normal speed of -4 and bounciness 0.5 the correction is +6, leaving +2; bounciness 0
      // leaves no normal speed at all.
      if (into < 0.0f) body._velocity -= normal * ((1.0f + std::clamp(body.Bounciness, 0.0f, 1.0f)) * into);
    }
    // The rest of this move is dropped; the changed velocity takes effect in the next substep or
    // frame.
    break;
  }
  return position;
}

void PhysicsWorld::Integrate(float deltaTime) {
  struct Moving {
    RigidBody* Body;
    Vector3 Position;
  };
  std::vector<Moving> moving;
  std::vector<Vector3> synced;                       // where each moving body stood at the last sync
  std::vector<std::vector<const Entry*>> ownShapes;  // colliding bodies' own colliders
  for (RigidBody* body : _bodies) {
    const Vector3 position = body->GetTransform().Position();
    if (body->IsKinematic) {
      // A kinematic body is moved from outside, so its velocity is derived from the distance
      // covered since the last step: 0.5 in 0.02 s gives 25. Joints below read it, so this must be
      // done before the links are built.
      body->_velocity = body->_hasLastPosition ? (position - body->_lastPosition) / deltaTime : Vector3::zero;
      body->_lastPosition = position;
      body->_hasLastPosition = true;
      body->_pendingAcceleration = Vector3::zero;
    } else {
      moving.push_back({body, position});
      synced.push_back(position);
      ownShapes.push_back(body->Collisions != CollisionResponse::None ? OwnEntries(*body)
                                                                      : std::vector<const Entry*>{});
    }
  }
  if (moving.empty()) return;
  std::vector<Blocker> met;
  const auto slotOf = [&moving](const RigidBody* body) {
    for (std::size_t i = 0; i < moving.size(); ++i) {
      if (moving[i].Body == body) return static_cast<int>(i);
    }
    return -1;
  };

  // Each joint end is a moving body plus a fixed offset, or a point that stays put this frame.
  struct End {
    // Index into `moving`, or -1 for an end that no force can move.
    int Slot;
    Vector3 Offset;  // from the moving body's position, or the fixed point
    Vector3 Velocity;
  };
  struct Link {
    const SpringJoint* Joint;
    End A, B;
  };
  std::vector<Link> links;
  for (SpringJoint* joint : _joints) {
    RigidBody* own = joint->GetComponent<RigidBody>();
    // A joint acts only if its own object carries a body that takes part in this world.
    if (own == nullptr || !Contains(*own)) continue;
    RigidBody* other = joint->Connection();
    const bool otherMoves = other != nullptr && Contains(*other) && !other->IsKinematic;
    const Vector3 anchor = own->GetTransform().TransformPoint(joint->Anchor);
    const Vector3 connected = joint->ConnectedAnchorWorld(other);
    const int a = slotOf(own), b = otherMoves ? slotOf(other) : -1;
    if (a < 0 && b < 0) continue;
    const Vector3 otherVelocity = other != nullptr && Contains(*other) ? other->_velocity : Vector3::zero;
    // Anchor offsets are taken once and hold for the whole frame, as the substeps move bodies
    // without turning them. An end that is not moving stores its world point and velocity instead.
    links.push_back(
        {joint,
         {a, a >= 0 ? anchor - moving[static_cast<std::size_t>(a)].Position : anchor, own->_velocity},
         {b, b >= 0 ? connected - moving[static_cast<std::size_t>(b)].Position : connected, otherVelocity}});
  }
  const auto pointOf = [&moving](const End& end) {
    return end.Slot >= 0 ? moving[static_cast<std::size_t>(end.Slot)].Position + end.Offset : end.Offset;
  };
  const auto velocityOf = [&moving](const End& end) {
    return end.Slot >= 0 ? moving[static_cast<std::size_t>(end.Slot)].Body->_velocity : end.Velocity;
  };

  // A frame of 0.02 s gives 1.2, so two substeps of 0.01 s. The small subtraction keeps a frame of
  // 1/60 s from being split in two by rounding.
  const int substeps = std::max(1, static_cast<int>(std::ceil(deltaTime / LongestSubstep - 1e-4f)));
  const float h = deltaTime / static_cast<float>(substeps);
  std::vector<Vector3> forces(moving.size());
  for (int step = 0; step < substeps; ++step) {
    std::fill(forces.begin(), forces.end(), Vector3::zero);
    // All forces are summed from the same state before any body moves, so the order of the joints
    // does not favour one end. The two ends get opposite forces; a fixed end takes none.
    for (const Link& link : links) {
      const Vector3 f =
          SpringForce(*link.Joint, pointOf(link.A), pointOf(link.B), velocityOf(link.A), velocityOf(link.B));
      if (link.A.Slot >= 0) forces[static_cast<std::size_t>(link.A.Slot)] += f;
      if (link.B.Slot >= 0) forces[static_cast<std::size_t>(link.B.Slot)] -= f;
    }
    for (std::size_t i = 0; i < moving.size(); ++i) {
      RigidBody& body = *moving[i].Body;
      // The lower bound on mass avoids dividing by zero. The pending acceleration ignores mass and
      // acts in every substep, so over the frame it adds its value times deltaTime, before drag.
      Vector3 acceleration = forces[i] / std::fmax(body.Mass, 1e-7f) + body._pendingAcceleration;
      if (body.UseGravity) acceleration += Gravity;
      // Velocity is updated first and the new value moves the body, which keeps springs steadier
      // than using the old one. The bound on drag stops it from reversing the motion: drag 200
      // with h 0.01 would otherwise give a factor of -1.
      body._velocity = (body._velocity + acceleration * h) * std::fmax(0.0f, 1.0f - body.Drag * h);
      if (ownShapes[i].empty()) {
        moving[i].Position += body._velocity * h;
      } else {
        moving[i].Position = MoveColliding(body, ownShapes[i], synced[i], moving[i].Position, body._velocity * h, met);
      }
    }
  }
  for (const Moving& m : moving) {
    m.Body->GetTransform().SetPosition(m.Position);
    m.Body->_pendingAcceleration = Vector3::zero;
  }

  // Contacts that go on: still within a hair of each other where the bodies ended.
  std::unordered_set<std::uint64_t> touching;
  for (std::size_t i = 0; i < moving.size(); ++i) {
    if (ownShapes[i].empty()) continue;
    const Vector3 offset = moving[i].Position - synced[i];
    for (const Entry* mine : ownShapes[i]) {
      // A body stops just short of its obstacle, so the exact shapes do not overlap. Without the
      // margin a resting contact would end and begin again, and its receivers would be told
      // repeatedly.
      const CollisionShape shape = Moved(mine->Shape, offset, ContactMargin);
      for (std::uint64_t key : _contacts) {
        const auto a = static_cast<std::uint32_t>(key >> 32), b = static_cast<std::uint32_t>(key);
        if (a != mine->Id && b != mine->Id) continue;
        const std::uint32_t otherId = a == mine->Id ? b : a;
        for (const Entry& other : _entries) {
          if (other.Id == otherId && shapes::Overlap(shape, other.Shape)) touching.insert(key);
        }
      }
    }
  }
  std::vector<BeganContact> began;
  for (const Blocker& b : met) {
    const std::uint64_t key = PairKey(b.OwnId, b.OtherId);
    // A failed insert means the contact goes on or was already met in an earlier substep; a key in
    // _contacts is known from the previous step. Either way it stays in `touching` but is not told
    // again.
    if (!touching.insert(key).second || _contacts.contains(key)) continue;
    const auto entryOf = [this](std::uint32_t id) -> Collider* {
      for (const Entry& e : _entries) {
        if (e.Id == id) return e.Owner;
      }
      return nullptr;
    };
    began.push_back({entryOf(b.OwnId), entryOf(b.OtherId)});
  }
  // Stored before anyone is told, so that a receiver which removes a collider drops its pairs from
  // the new set.
  _contacts = std::move(touching);
  // Receivers may move, disable or destroy anything: each is told only while both colliders live.
  for (const BeganContact& c : began) {
    if (c.Own.Get() == nullptr || c.Other.Get() == nullptr) continue;
    // Looked up afresh, since an earlier receiver may have changed it. The moving side is told on
    // the body's object, the other side on the object of the collider that was hit.
    RigidBody* body = c.Own->AttachedRigidBody();
    if (body != nullptr) TellCollisionReceivers(body->GetGameObject(), *c.Other.Get());
    if (c.Own.Get() == nullptr || c.Other.Get() == nullptr) continue;
    TellCollisionReceivers(c.Other->GetGameObject(), *c.Own.Get());
  }
}

void PhysicsWorld::FindTriggerEntries() {
  struct Entering {
    std::uint64_t Key;
    Ref<Collider> First, Second;  // the first is told first: a trigger, or the earlier of two
  };
  std::unordered_set<std::uint64_t> current;
  std::vector<Entering> entering;
  for (std::size_t i = 0; i < _entries.size(); ++i) {
    const Entry& a = _entries[i];
    // Only colliders with a body start a search, so two colliders without one never form a pair.
    if (a.Body == nullptr) continue;
    _tree->Query(_bounds[i], [&](int item) {
      const Entry& b = _entries[static_cast<std::size_t>(item)];
      if (&b == &a || a.Body == b.Body || (!a.Owner->IsTrigger && !b.Owner->IsTrigger)) return;
      // When both have bodies, the tree finds the pair twice; with ids 3 and 8 it is handled from
      // 3 and skipped from 8. If b has no body, this is the only visit.
      if (b.Body != nullptr && b.Id < a.Id) return;  // the pair is looked at from b's side
      if (!shapes::Overlap(a.Shape, b.Shape)) return;
      const std::uint64_t key = PairKey(a.Id, b.Id);
      current.insert(key);
      // Recorded in `current` either way, but only a pair absent from the last step is an entry.
      // Once a pair separates it drops out, so meeting again counts anew.
      if (_pairs.contains(key)) return;
      const bool aFirst = a.Owner->IsTrigger && (!b.Owner->IsTrigger || a.Id < b.Id);
      entering.push_back({key, aFirst ? a.Owner : b.Owner, aFirst ? b.Owner : a.Owner});
    });
  }
  // Replaced before the handlers run, so that a collider removed by one of them is dropped from
  // the set that will be compared next time.
  _pairs = std::move(current);
  // Ordering by key, the lower id first and then the higher, makes the calls independent of the
  // order in which the tree found the pairs.
  std::sort(entering.begin(), entering.end(), [](const Entering& x, const Entering& y) { return x.Key < y.Key; });

  // Handlers may disable, move or deactivate anything: each call checks that both still take part.
  const auto taking = [this](const Ref<Collider>& c) { return c.Get() != nullptr && _index.contains(c.Get()); };
  const auto tell = [&](GameObject& receiver, const Ref<Collider>& self, const Ref<Collider>& other) {
    std::vector<Ref<Component>> components;
    for (Component* c : receiver.GetComponents<Component>()) components.emplace_back(c);
    for (const Ref<Component>& c : components) {
      // Checked before each call, because a single handler that disables either collider ends the
      // telling for the components after it.
      if (!taking(self) || !taking(other)) return;
      if (Component* component = c.Get()) component->OnTriggerEnter(*other.Get());
    }
  };
  const auto notify = [&](const Ref<Collider>& self, const Ref<Collider>& other) {
    if (!taking(self) || !taking(other)) return;
    GameObject& object = self->GetGameObject();
    RigidBody* body = _entries[_index.at(self.Get())].Body;
    // A collider on a child object also tells the object that holds its body. When both are the
    // same object this stays null, so nobody is told twice; the Ref notices if the first round
    // destroys it.
    const Ref<GameObject> bodyObject =
        body != nullptr && &body->GetGameObject() != &object ? &body->GetGameObject() : nullptr;
    tell(object, self, other);
    if (GameObject* extra = bodyObject.Get()) tell(*extra, self, other);
  };
  for (const Entering& e : entering) {
    notify(e.First, e.Second);
    notify(e.Second, e.First);
  }
}

}  // namespace engine
