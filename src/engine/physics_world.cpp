#include "platform/physics_world.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/bounding_volume_tree.h"
#include "engine/shape_queries.h"
#include "platform/rigid_body.h"
#include "platform/spring_joint.h"
#include "platform/world.h"

namespace engine {

namespace {

// Bodies and springs advance in steps of at most this many seconds, so stiff springs stay stable.
constexpr float LongestSubstep = 1.0f / 60.0f;
// Refits loosen the tree as things move about; it is rebuilt after this many.
constexpr int RefitsBeforeRebuild = 120;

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

bool OnLayer(int layer, int layerMask) { return ((static_cast<std::uint32_t>(layerMask) >> layer) & 1u) != 0; }

// The force the spring puts on the body at `a`, towards the anchor at `b`.
Vector3 SpringForce(const SpringJoint& joint, Vector3 a, Vector3 b, Vector3 velocityA, Vector3 velocityB) {
  const Vector3 delta = b - a;
  const float distance = delta.Magnitude();
  if (distance < 1e-6f) return Vector3::zero;
  const float least = joint.MinDistance;
  const float most = std::fmax(joint.MinDistance, joint.MaxDistance);
  const float stretch = distance > most ? distance - most : (distance < least ? distance - least : 0.0f);
  if (stretch == 0.0f) return Vector3::zero;
  const Vector3 direction = delta / distance;
  const float closing = Vector3::Dot(velocityB - velocityA, direction);
  return direction * (joint.Spring * stretch + joint.Damper * closing);
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : _world(world), _tree(std::make_unique<BoundingVolumeTree>()) {
  _hook = world.AddFrameHook(FramePhase::Physics, [this] { Step(); });
}

PhysicsWorld::~PhysicsWorld() { _world.RemoveFrameHook(_hook); }

// --- membership ---

void PhysicsWorld::Add(Collider& collider) {
  if (_index.contains(&collider)) return;
  _index.emplace(&collider, _entries.size());
  _entries.push_back({&collider, _nextId++, {}, nullptr});
  _bounds.emplace_back();
  _membershipChanged = true;
}

void PhysicsWorld::Remove(Collider& collider) {
  const auto it = _index.find(&collider);
  if (it == _index.end()) return;
  const std::size_t slot = it->second;
  DropPairsOf(_entries[slot].Id);
  _index.erase(it);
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
  _membershipChanged = true;
}

void PhysicsWorld::Add(SpringJoint& joint) {
  if (std::find(_joints.begin(), _joints.end(), &joint) == _joints.end()) _joints.push_back(&joint);
}

void PhysicsWorld::Remove(SpringJoint& joint) { std::erase(_joints, &joint); }

bool PhysicsWorld::Contains(const RigidBody& body) const {
  return std::find(_bodies.begin(), _bodies.end(), &body) != _bodies.end();
}

void PhysicsWorld::DropPairsOf(std::uint32_t id) {
  std::erase_if(_pairs, [id](std::uint64_t key) {
    return static_cast<std::uint32_t>(key >> 32) == id || static_cast<std::uint32_t>(key) == id;
  });
}

// --- synchronising ---

void PhysicsWorld::SyncTransforms() {
  _membershipChanged = true;  // re-parenting may have changed which body moves a collider
  Sync();
}

void PhysicsWorld::EnsureSynced() {
  if (_membershipChanged || _syncedFrame != _world.Time().FrameCount()) Sync();
}

void PhysicsWorld::Sync() {
  const bool rebuild = _membershipChanged || _refits >= RefitsBeforeRebuild;
  if (_membershipChanged) {
    for (Entry& e : _entries) e.Body = e.Owner->AttachedRigidBody();
  }
  bool moved = false;
  for (std::size_t i = 0; i < _entries.size(); ++i) {
    const CollisionShape shape = _entries[i].Owner->Shape();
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
    _tree->Refit(_bounds);
    ++_refits;
  }
  _membershipChanged = false;
  _syncedFrame = _world.Time().FrameCount();
}

// --- queries ---

bool PhysicsWorld::Hits(const Entry& entry, int layerMask, TriggerHits triggers) const {
  if (!OnLayer(entry.Owner->GetGameObject().Layer(), layerMask)) return false;
  if (!entry.Owner->IsTrigger) return true;
  return triggers == TriggerHits::Collide || (triggers == TriggerHits::Default && QueriesHitTriggers);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int layerMask,
                                                TriggerHits triggers) {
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
    limit = hit->Distance;
  });
  return best;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask, TriggerHits triggers) {
  if (!(radius >= 0.0f)) return {};
  EnsureSynced();
  std::vector<const Entry*> found;
  _tree->Query(Bounds::FromCenterExtents(center, {radius, radius, radius}), [&](int item) {
    const Entry& e = _entries[static_cast<std::size_t>(item)];
    if (Hits(e, layerMask, triggers) && shapes::OverlapsSphere(e.Shape, center, radius)) found.push_back(&e);
  });
  std::sort(found.begin(), found.end(), [](const Entry* a, const Entry* b) { return a->Id < b->Id; });
  std::vector<Collider*> colliders;
  colliders.reserve(found.size());
  for (const Entry* e : found) colliders.push_back(e->Owner);
  return colliders;
}

// --- the physics step ---

void PhysicsWorld::Step() {
  if (_bodies.empty()) {
    _pairs.clear();  // pairs need a body; none can be overlapping
    return;
  }
  const float deltaTime = _world.Time().DeltaTime();
  if (deltaTime > 0.0f) Integrate(deltaTime);
  Sync();
  FindTriggerEntries();
}

void PhysicsWorld::Integrate(float deltaTime) {
  struct Moving {
    RigidBody* Body;
    Vector3 Position;
  };
  std::vector<Moving> moving;
  for (RigidBody* body : _bodies) {
    const Vector3 position = body->GetTransform().Position();
    if (body->IsKinematic) {
      body->_velocity = body->_hasLastPosition ? (position - body->_lastPosition) / deltaTime : Vector3::zero;
      body->_lastPosition = position;
      body->_hasLastPosition = true;
      body->_pendingAcceleration = Vector3::zero;
    } else {
      moving.push_back({body, position});
    }
  }
  if (moving.empty()) return;
  const auto slotOf = [&moving](const RigidBody* body) {
    for (std::size_t i = 0; i < moving.size(); ++i) {
      if (moving[i].Body == body) return static_cast<int>(i);
    }
    return -1;
  };

  // Each joint end is a moving body plus a fixed offset, or a point that stays put this frame.
  struct End {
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
    if (own == nullptr || !Contains(*own)) continue;
    RigidBody* other = joint->Connection();
    const bool otherMoves = other != nullptr && Contains(*other) && !other->IsKinematic;
    const Vector3 anchor = own->GetTransform().TransformPoint(joint->Anchor);
    const Vector3 connected = joint->ConnectedAnchorWorld(other);
    const int a = slotOf(own), b = otherMoves ? slotOf(other) : -1;
    if (a < 0 && b < 0) continue;
    const Vector3 otherVelocity = other != nullptr && Contains(*other) ? other->_velocity : Vector3::zero;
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

  const int substeps = std::max(1, static_cast<int>(std::ceil(deltaTime / LongestSubstep - 1e-4f)));
  const float h = deltaTime / static_cast<float>(substeps);
  std::vector<Vector3> forces(moving.size());
  for (int step = 0; step < substeps; ++step) {
    std::fill(forces.begin(), forces.end(), Vector3::zero);
    for (const Link& link : links) {
      const Vector3 f =
          SpringForce(*link.Joint, pointOf(link.A), pointOf(link.B), velocityOf(link.A), velocityOf(link.B));
      if (link.A.Slot >= 0) forces[static_cast<std::size_t>(link.A.Slot)] += f;
      if (link.B.Slot >= 0) forces[static_cast<std::size_t>(link.B.Slot)] -= f;
    }
    for (std::size_t i = 0; i < moving.size(); ++i) {
      RigidBody& body = *moving[i].Body;
      Vector3 acceleration = forces[i] / std::fmax(body.Mass, 1e-7f) + body._pendingAcceleration;
      if (body.UseGravity) acceleration += Gravity;
      body._velocity = (body._velocity + acceleration * h) * std::fmax(0.0f, 1.0f - body.Drag * h);
      moving[i].Position += body._velocity * h;
    }
  }
  for (const Moving& m : moving) {
    m.Body->GetTransform().SetPosition(m.Position);
    m.Body->_pendingAcceleration = Vector3::zero;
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
    if (a.Body == nullptr) continue;
    _tree->Query(_bounds[i], [&](int item) {
      const Entry& b = _entries[static_cast<std::size_t>(item)];
      if (&b == &a || a.Body == b.Body || (!a.Owner->IsTrigger && !b.Owner->IsTrigger)) return;
      if (b.Body != nullptr && b.Id < a.Id) return;  // the pair is looked at from b's side
      if (!shapes::Overlap(a.Shape, b.Shape)) return;
      const std::uint64_t key = PairKey(a.Id, b.Id);
      current.insert(key);
      if (_pairs.contains(key)) return;
      const bool aFirst = a.Owner->IsTrigger && (!b.Owner->IsTrigger || a.Id < b.Id);
      entering.push_back({key, aFirst ? a.Owner : b.Owner, aFirst ? b.Owner : a.Owner});
    });
  }
  _pairs = std::move(current);
  std::sort(entering.begin(), entering.end(), [](const Entering& x, const Entering& y) { return x.Key < y.Key; });

  // Handlers may disable, move or deactivate anything: each call checks that both still take part.
  const auto taking = [this](const Ref<Collider>& c) { return c.Get() != nullptr && _index.contains(c.Get()); };
  const auto tell = [&](GameObject& receiver, const Ref<Collider>& self, const Ref<Collider>& other) {
    std::vector<Ref<Component>> components;
    for (Component* c : receiver.GetComponents<Component>()) components.emplace_back(c);
    for (const Ref<Component>& c : components) {
      if (!taking(self) || !taking(other)) return;
      if (Component* component = c.Get()) component->OnTriggerEnter(*other.Get());
    }
  };
  const auto notify = [&](const Ref<Collider>& self, const Ref<Collider>& other) {
    if (!taking(self) || !taking(other)) return;
    GameObject& object = self->GetGameObject();
    RigidBody* body = _entries[_index.at(self.Get())].Body;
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
