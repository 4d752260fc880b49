/*
 * Checks the engine's physics against geometry worked out by hand: ray casts, sphere overlaps,
 * trigger entries, body motion, springs and loading from scene data. Tests build their objects
 * through small placing helpers, then query the world's physics service or advance frames and look
 * at the result. Parameterised suites run one body over tables of cases. Trigger tests depend on
 * shared state: logging components write through a static pointer into a list held by the fixture.
 * Set-up must finish before the first query or step, because the world takes in later moves only
 * at the next frame or on an explicit sync.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/vector_near.h"
#include "platform/box_collider.h"
#include "platform/capsule_collider.h"
#include "platform/physics.h"
#include "platform/physics_world.h"
#include "platform/rigid_body.h"
#include "platform/sphere_collider.h"
#include "platform/spring_joint.h"
#include "support/world_fixture.h"

using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::Collider;
using engine::GameObject;
using engine::PhysicsWorld;
using engine::Quaternion;
using engine::Ray;
using engine::RigidBody;
using engine::SphereCollider;
using engine::SpringJoint;
using engine::TriggerHits;
using engine::Vector3;
using testing::ElementsAre;
using testing::IsEmpty;

using engine_test::Near;

namespace {

// Absolute margin for distances along a ray. Tests that need a tighter or looser limit write their
// own number in place.
constexpr float Tolerance = 1e-4f;

// Writes "receiver<other:tag" for every trigger entry it is told of.
class TriggerLog : public engine::Component {
 public:
  // One pointer shared by all instances, because AddComponent is called without arguments and has
  // no way to pass a list in. It does not own the vector; the fixture sets it and must clear it
  // before the vector dies.
  static inline std::vector<std::string>* Out = nullptr;

 protected:
  // The receiver comes first, so a zone told of an object Walker tagged Player writes
  // "Zone<Walker:Player". The name and tag are those of the object holding the other collider,
  // which may be a child of the moving body.
  void OnTriggerEnter(Collider& other) override {
    if (Out != nullptr)
      Out->push_back(GetGameObject().Name() + "<" + other.GetGameObject().Name() + ":" + other.GetGameObject().Tag());
  }
};

// Position and layer are set before the caller attaches a collider, so the collider starts life
// where the test wants it.
GameObject& Place(engine::World& world, const std::string& name, Vector3 position, int layer = 0) {
  GameObject& o = world.CreateObject(name);
  o.GetTransform().SetPosition(position);
  o.SetLayer(layer);
  return o;
}

// Size is written once the collider is already attached. That works because it happens before the
// first query; a size changed after that is noticed only from the next step on, as the movement
// test shows.
BoxCollider& AddBox(engine::World& world, const std::string& name, Vector3 position, Vector3 size = Vector3::one,
                    int layer = 0) {
  auto& box = Place(world, name, position, layer).AddComponent<BoxCollider>();
  box.Size = size;
  return box;
}

SphereCollider& AddSphere(engine::World& world, const std::string& name, Vector3 position, float radius,
                          int layer = 0) {
  auto& sphere = Place(world, name, position, layer).AddComponent<SphereCollider>();
  sphere.Radius = radius;
  return sphere;
}

// Base of the fixtures here, plain and parameterised. gtest constructs it anew for each test, so
// no entries carry over from one test to the next.
class PhysicsTest : public testing_support::WorldFixture {
 protected:
  // The member list is fully constructed before this body runs, so its address is valid here.
  // Derived fixtures may therefore add logging components in their own constructors.
  PhysicsTest() { TriggerLog::Out = &entries; }
  // A destructor body runs before the members and the base class are destroyed. Clearing the
  // pointer here means a callback fired while the base is torn down finds null instead of a dead
  // vector.
  ~PhysicsTest() override { TriggerLog::Out = nullptr; }

  PhysicsWorld& Physics() { return World().Service<PhysicsWorld>(); }

  GameObject& Object(const std::string& name, Vector3 position, int layer = 0) {
    return Place(World(), name, position, layer);
  }
  BoxCollider& Box(const std::string& name, Vector3 position, Vector3 size = Vector3::one, int layer = 0) {
    return AddBox(World(), name, position, size, layer);
  }
  SphereCollider& Sphere(const std::string& name, Vector3 position, float radius, int layer = 0) {
    return AddSphere(World(), name, position, radius, layer);
  }
  // Turns a miss into an empty string, so one string comparison covers both hit and miss. Objects
  // in such tests need a non-empty name, or a hit on them would look like a miss.
  [[nodiscard]] std::string HitName(const Ray& ray, float maxDistance = PhysicsWorld::Unlimited,
                                    int mask = PhysicsWorld::DefaultRaycastLayers,
                                    TriggerHits triggers = TriggerHits::Default) {
    const auto hit = Physics().Raycast(ray, maxDistance, mask, triggers);
    return hit ? hit->Object().Name() : "";
  }
  // Keeps the order of the query's result, so callers can check the order as well as the members.
  [[nodiscard]] static std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> names;
    for (const Collider* c : colliders) names.push_back(c->GetGameObject().Name());
    return names;
  }

  // Entries in the order in which the callbacks ran. Tests clear it between phases so that each
  // check sees only what is new.
  std::vector<std::string> entries;
};

// --- one shape against one ray ---

struct ShapeRayCase {
  // Becomes the last part of the gtest test name, so it must be unique in its suite and hold only
  // characters gtest accepts there, such as letters and digits.
  const char* Name;
  // Attaches the collider to an object that already has its position, rotation and scale.
  std::function<Collider&(GameObject&)> Make;
  Vector3 Position;
  Vector3 Euler;
  Vector3 Scale;
  Ray Cast;
  // When false, Distance and Normal are placeholders, since the test returns before reading them.
  bool Hits;
  // Measured along the ray from its origin. The expected hit point is derived from it, so the
  // table needs no separate point.
  float Distance;
  Vector3 Normal;
};

class ShapeRayTest : public PhysicsTest, public testing::WithParamInterface<ShapeRayCase> {};

// Casts the same ray twice, once at the collider itself and once through the world, to show that
// the world's search gives the same answer as the shape's own mathematics. The reach of 100 is
// longer than every distance in the table.
TEST_P(ShapeRayTest, MeetsTheShapeWhereTheGeometrySays) {
  const ShapeRayCase& c = GetParam();
  GameObject& o = Object("shape", c.Position);
  o.GetTransform().SetEulerAngles(c.Euler);
  o.GetTransform().SetLocalScale(c.Scale);
  Collider& collider = c.Make(o);
  const auto own = collider.Raycast(c.Cast, 100.0f);
  const auto world = Physics().Raycast(c.Cast, 100.0f);
  // These two checks must be ASSERTs: they stop the test before an empty optional is dereferenced
  // below.
  ASSERT_EQ(own.has_value(), c.Hits);
  ASSERT_EQ(world.has_value(), c.Hits) << "the physics world agrees with the collider";
  if (!c.Hits) return;
  EXPECT_NEAR(own->Distance, c.Distance, Tolerance);
  EXPECT_TRUE(Near(own->Normal, c.Normal));
  EXPECT_TRUE(Near(own->Point, c.Cast.GetPoint(c.Distance)));
  EXPECT_NEAR(world->Distance, c.Distance, Tolerance);
  EXPECT_EQ(world->HitCollider, &collider);
}

Collider& MakeSphere(GameObject& o) { return o.AddComponent<SphereCollider>(); }  // radius 0.5
// With an edge of 2 the faces lie 1 from the centre. Scaled by 3 in y, the top face moves to y =
// 3, so a ray coming down from y = 10 travels 7.
Collider& MakeBox(GameObject& o) {
  auto& box = o.AddComponent<BoxCollider>();
  box.Size = {2, 2, 2};
  return box;
}
// The height includes both round caps. With height 3 and radius 0.5 the caps are centred at x = -1
// and 1 and the tips lie at -1.5 and 1.5. A ray at x = 0.9 meets the straight side at 5 - 0.5 =
// 4.5; at x = 1.3 it is 0.3 off the cap's centre, so it hits at 5 - sqrt(0.25 - 0.09) = 4.6; at x
// = 1.6 it misses.
Collider& MakeCapsuleAlongX(GameObject& o) {
  auto& capsule = o.AddComponent<CapsuleCollider>();
  capsule.Height = 3;
  capsule.Direction = CapsuleCollider::DirectionAxis::X;
  return capsule;
}
Collider& MakeCapsuleAlongZ(GameObject& o) {
  auto& capsule = o.AddComponent<CapsuleCollider>();
  capsule.Height = 3;
  capsule.Direction = CapsuleCollider::DirectionAxis::Z;
  return capsule;
}

// Each non-zero part of a unit normal at 45 degrees between two axes, about 0.7071.
const float Diagonal = std::sqrt(0.5f);

// A sphere scaled by (1, 6, 1) takes the largest factor: its radius is 0.5 * 6 = 3 and the hit is
// at 5 - 3 = 2. Off centre by 0.3 the ray meets it at 5 - 0.4 = 4.6, with normal (0.3, 0, -0.4) /
// 0.5. The turned box points an edge at the ray, at 5 - sqrt(2); its face recedes one unit per
// unit of x, so x = 0.3 adds 0.3. A ray that starts inside a shape expects no hit at all, not the
// exit point.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeRayTest,
    testing::Values(
        ShapeRayCase{
            "SphereFront", MakeSphere, {0, 0, 5}, {}, Vector3::one, Ray({0, 0, 0}, {0, 0, 1}), true, 4.5f, {0, 0, -1}},
        ShapeRayCase{"SphereGrowsWithItsLargestScale",
                     MakeSphere,
                     {0, 0, 5},
                     {},
                     {1, 6, 1},
                     Ray({0, 0, 0}, {0, 0, 1}),
                     true,
                     2.0f,
                     {0, 0, -1}},
        ShapeRayCase{
            "SpherePointingAway", MakeSphere, {0, 0, 5}, {}, Vector3::one, Ray({0, 0, 0}, {0, 0, -1}), false, 0, {}},
        ShapeRayCase{
            "SphereFromInside", MakeSphere, {0, 0, 0}, {}, Vector3::one, Ray({0, 0, 0}, {0, 0, 1}), false, 0, {}},
        ShapeRayCase{"SphereOffCentre",
                     MakeSphere,
                     {0, 0, 5},
                     {},
                     Vector3::one,
                     Ray({0.3f, 0, 0}, {0, 0, 1}),
                     true,
                     4.6f,
                     {0.6f, 0, -0.8f}},
        ShapeRayCase{"TurnedBoxFace",
                     MakeBox,
                     {0, 0, 5},
                     {0, 45, 0},
                     Vector3::one,
                     Ray({0.3f, 0, 0}, {0, 0, 1}),
                     true,
                     5.3f - std::sqrt(2.0f),
                     {Diagonal, 0, -Diagonal}},
        ShapeRayCase{"ScaledBoxFromAbove",
                     MakeBox,
                     {0, 0, 0},
                     {},
                     {1, 3, 1},
                     Ray({0, 10, 0}, {0, -1, 0}),
                     true,
                     7.0f,
                     {0, 1, 0}},
        ShapeRayCase{"BoxFromInside", MakeBox, {0, 0, 0}, {}, Vector3::one, Ray({0.5f, 0, 0}, {1, 0, 0}), false, 0, {}},
        ShapeRayCase{
            "BoxMissedBeside", MakeBox, {0, 0, 5}, {}, Vector3::one, Ray({1.01f, 0, 0}, {0, 0, 1}), false, 0, {}},
        ShapeRayCase{"CapsuleSide",
                     MakeCapsuleAlongX,
                     {0, 0, 5},
                     {},
                     Vector3::one,
                     Ray({0.9f, 0, 0}, {0, 0, 1}),
                     true,
                     4.5f,
                     {0, 0, -1}},
        ShapeRayCase{"CapsuleCap",
                     MakeCapsuleAlongX,
                     {0, 0, 5},
                     {},
                     Vector3::one,
                     Ray({1.3f, 0, 0}, {0, 0, 1}),
                     true,
                     4.6f,
                     {0.6f, 0, -0.8f}},
        ShapeRayCase{"CapsuleEndOn",
                     MakeCapsuleAlongZ,
                     {0, 0, 5},
                     {},
                     Vector3::one,
                     Ray({0, 0, 0}, {0, 0, 1}),
                     true,
                     3.5f,
                     {0, 0, -1}},
        ShapeRayCase{"CapsuleTurnedOntoTheRay",
                     MakeCapsuleAlongX,
                     {0, 0, 5},
                     {0, 90, 0},
                     Vector3::one,
                     Ray({0, 0, 0}, {0, 0, 1}),
                     true,
                     3.5f,
                     {0, 0, -1}},
        ShapeRayCase{"CapsuleFromInside",
                     MakeCapsuleAlongZ,
                     {0, 0, 0},
                     {},
                     Vector3::one,
                     Ray({0, 0, 1.2f}, {0, 1, 0}),
                     false,
                     0,
                     {}},
        ShapeRayCase{"CapsuleMissedPastItsEnd",
                     MakeCapsuleAlongX,
                     {0, 0, 5},
                     {},
                     Vector3::one,
                     Ray({1.6f, 0, 0}, {0, 0, 1}),
                     false,
                     0,
                     {}}),
    [](const testing::TestParamInfo<ShapeRayCase>& info) { return std::string(info.param.Name); });

// --- ray casts in the world ---

struct WorldRayCase {
  const char* Name;
  // May be null, which leaves the row as built. It gets the row in the order A, B, C, D, so index
  // 0 is A and index 3 is D.
  std::function<void(engine::World&, std::vector<Collider*>&)> Setup;
  float MaxDistance;
  // Bit n lets in layer n, so 1 << 5 admits only B.
  int Mask;
  TriggerHits Triggers;
  const char* Expected;  // "" for no hit
};

class WorldRayTest : public PhysicsTest, public testing::WithParamInterface<WorldRayCase> {};

// Along +z: A (layer 0) at 3, B (layer 5) at 6, C (a trigger on layer 0) at 9, D (layer 2) at 12.
TEST_P(WorldRayTest, FindsTheNearestCountingCollider) {
  const WorldRayCase& c = GetParam();
  // Boxes are one unit deep, so each front face lies half a unit before its centre: A is met at
  // 2.5, which is the number the two maximum distance cases work around.
  std::vector<Collider*> row = {&Box("A", {0, 0, 3}), &Box("B", {0, 0, 6}, Vector3::one, 5), &Box("C", {0, 0, 9}),
                                &Box("D", {0, 0, 12}, Vector3::one, 2)};
  row[2]->IsTrigger = true;
  // Runs after the row exists and before the first query. Anything a case adds is therefore
  // enabled later than A, and its changes need no sync.
  if (c.Setup) c.Setup(World(), row);
  EXPECT_EQ(HitName(Ray({0, 0, 0}, {0, 0, 1}), c.MaxDistance, c.Mask, c.Triggers), c.Expected);
}

// The index is not range checked; it must name an entry of the row.
void Deactivate(std::vector<Collider*>& row, int i) {
  row[static_cast<std::size_t>(i)]->GetGameObject().SetActive(false);
}

// Takes A away and switches the world's default to leave triggers out.
void TriggersOffByDefault(engine::World& world, std::vector<Collider*>& row) {
  // With A gone and a mask of 1, which admits only layer 0, C is the sole candidate. The result
  // then depends on the trigger setting alone: nothing by default, C when the caller asks for
  // triggers.
  Deactivate(row, 0);
  world.Service<PhysicsWorld>().QueriesHitTriggers = false;
}

// The maximum distance is inclusive: 2.5 reaches A's face and 2.49 does not. Clearing bits 0, 1
// and 5 from the default mask rules out A, B and C, so an empty result shows that the default
// leaves out D's layer 2 too.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorldRayTest,
    testing::Values(
        WorldRayCase{"NearestOfAll", nullptr, PhysicsWorld::Unlimited, PhysicsWorld::AllLayers, TriggerHits::Default,
                     "A"},
        WorldRayCase{"MaskSkipsLayers", nullptr, PhysicsWorld::Unlimited, 1 << 5, TriggerHits::Default, "B"},
        WorldRayCase{"MaxDistanceShortOfTheFace", nullptr, 2.49f, PhysicsWorld::AllLayers, TriggerHits::Default, ""},
        WorldRayCase{"MaxDistanceOnTheFace", nullptr, 2.5f, PhysicsWorld::AllLayers, TriggerHits::Default, "A"},
        WorldRayCase{"InactiveObjectNeverCounts", [](engine::World&, auto& row) { Deactivate(row, 0); },
                     PhysicsWorld::Unlimited, 1, TriggerHits::Default, "C"},
        WorldRayCase{"DisabledColliderNeverCounts", [](engine::World&, auto& row) { row[0]->SetEnabled(false); },
                     PhysicsWorld::Unlimited, 1, TriggerHits::Default, "C"},
        WorldRayCase{"InactiveParentHidesItsChildren",
                     [](engine::World& world, auto& row) {
                       // A itself stays switched on. Only its parent is inactive, so the query has
                       // to judge the state of the whole chain of parents.
                       GameObject& parent = world.CreateObject("Parent");
                       row[0]->GetTransform().SetParent(&parent.GetTransform());
                       parent.SetActive(false);
                     },
                     PhysicsWorld::Unlimited, 1, TriggerHits::Default, "C"},
        WorldRayCase{"TriggersIgnoredOnRequest", [](engine::World&, auto& row) { Deactivate(row, 0); },
                     PhysicsWorld::Unlimited, 1, TriggerHits::Ignore, ""},
        WorldRayCase{"TriggersIgnoredByDefaultSwitch", TriggersOffByDefault, PhysicsWorld::Unlimited, 1,
                     TriggerHits::Default, ""},
        WorldRayCase{"TriggersHitOnRequestDespiteSwitch", TriggersOffByDefault, PhysicsWorld::Unlimited, 1,
                     TriggerHits::Collide, "C"},
        WorldRayCase{"IgnoreRaycastLayerLeftOutByDefault", nullptr, PhysicsWorld::Unlimited,
                     PhysicsWorld::DefaultRaycastLayers & ~0b100011, TriggerHits::Default, ""},
        WorldRayCase{"IgnoreRaycastLayerHitWhenNamed", nullptr, PhysicsWorld::Unlimited, 1 << 2, TriggerHits::Default,
                     "D"},
        WorldRayCase{"LayerThirtyOneInANegativeMask",
                     [](engine::World&, auto& row) { row[3]->GetGameObject().SetLayer(31); }, PhysicsWorld::Unlimited,
                     static_cast<int>(0x80000000u), TriggerHits::Default, "D"},
        WorldRayCase{"RayStartingInsideSkipsThatCollider",
                     [](engine::World& world, auto&) {
                       // The ray starts at the centre of this sphere. If leaving a shape counted
                       // as a hit, the answer would be "Around" at distance 1 rather than A at
                       // 2.5.
                       AddSphere(world, "Around", {0, 0, 0}, 1.0f);
                     },
                     PhysicsWorld::Unlimited, PhysicsWorld::AllLayers, TriggerHits::Default, "A"},
        WorldRayCase{"FirstEnabledWinsATie",
                     [](engine::World& world, auto&) {
                       // Same place and size as A, hence an equal distance. A was added first and
                       // must win, which keeps the answer independent of how the world searches.
                       AddBox(world, "Twin", {0, 0, 3});
                     },
                     PhysicsWorld::Unlimited, PhysicsWorld::AllLayers, TriggerHits::Default, "A"}),
    [](const testing::TestParamInfo<WorldRayCase>& info) { return std::string(info.param.Name); });

TEST_F(PhysicsTest, HitReportsPointNormalDistanceAndObject) {
  BoxCollider& box = Box("Wall", {0, 0, 3});
  // The ray is off the box's centre line, so the reported point shows whether x and y come from
  // the ray or merely from the centre of the box.
  const auto hit = Physics().Raycast(Ray({0.2f, 0.1f, 0}, {0, 0, 1}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->HitCollider, &box);
  EXPECT_EQ(&hit->Object(), &box.GetGameObject());
  EXPECT_EQ(&hit->HitTransform(), &box.GetTransform());
  EXPECT_NEAR(hit->Distance, 2.5f, Tolerance);
  EXPECT_TRUE(Near(hit->Point, {0.2f, 0.1f, 2.5f}));
  EXPECT_TRUE(Near(hit->Normal, {0, 0, -1}));
}

// Queries that make no sense must return nothing even though the wall stands in the way. NaN needs
// its own check because every ordered comparison with it is false, so a test for "too far" alone
// would let it through. The negative radius is tried at the wall's centre, where squaring it would
// turn -1 into a hit.
TEST_F(PhysicsTest, DegenerateQueriesFindNothing) {
  Box("Wall", {0, 0, 3});
  EXPECT_FALSE(Physics().Raycast(Ray({0, 0, 0}, Vector3::zero)));
  EXPECT_FALSE(Physics().Raycast(Ray({0, 0, 0}, {0, 0, 1}), -1.0f));
  EXPECT_FALSE(Physics().Raycast(Ray({0, 0, 0}, {0, 0, 1}), std::nanf("")));
  EXPECT_THAT(Physics().OverlapSphere({0, 0, 3}, -1.0f), IsEmpty());
}

// --- when queries see movement ---

TEST_F(PhysicsTest, QueriesSeeMovesAtTheNextFrameOrAfterSyncTransforms) {
  BoxCollider& box = Box("Mover", {0, 0, 3});
  const Ray ray({0, 0, 0}, {0, 0, 1});
  // This first query matters: it makes the world take in the current placement, which the query
  // after the move is then expected to repeat.
  ASSERT_EQ(HitName(ray), "Mover");
  box.GetTransform().SetPosition({10, 0, 3});
  EXPECT_EQ(HitName(ray), "Mover") << "the same frame still sees the old placement";
  // Reads the move within the same frame. The next move uses Step instead, so both ways of
  // refreshing are covered.
  Physics().SyncTransforms();
  EXPECT_EQ(HitName(ray), "");
  box.GetTransform().SetPosition({0, 0, 3});
  Step();
  EXPECT_EQ(HitName(ray), "Mover");
  box.Size = {1, 1, 5};  // shape changes are read like moves
  Step();
  const auto hit = Physics().Raycast(ray);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->Distance, 0.5f, Tolerance) << "the box now reaches from 0.5 to 5.5";
  box.GetTransform().SetEulerAngles({0, 0.1f, 0});  // below what the engine's == between rotations tells apart
  Step();
  const auto turned = Physics().Raycast(ray);
  ASSERT_TRUE(turned);
  // A front normal of (0, 0, -1) turned by 0.1 degrees about y gets x = -sin(0.1 degrees), about
  // -0.00175. A world that missed the small turn would report 0, far outside the margin of
  // 0.00001.
  EXPECT_NEAR(turned->Normal.x, -std::sin(0.1f * engine::Mathf::Deg2Rad), 1e-5f);
}

// The broad phase must never change an answer: compare with every collider tried one by one.
TEST_F(PhysicsTest, BroadPhaseAgreesWithTryingEveryCollider) {
  // A fixed seed makes a failure repeatable with the same build. Another standard library may draw
  // other numbers, which does no harm because the expected answers are worked out afresh from the
  // same colliders.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> spread(-20.0f, 20.0f), unit(-1.0f, 1.0f), size(0.2f, 3.0f);
  // Kept in creation order. Ties between hits and the order of overlap results are both checked
  // against it.
  std::vector<Collider*> all;
  for (int i = 0; i < 150; ++i) {
    GameObject& o = Object("c" + std::to_string(i), {spread(random), spread(random), spread(random)}, i % 4);
    // Spread runs from -20 to 20, so the factor 9 gives angles from -180 to 180 degrees about each
    // axis.
    o.GetTransform().SetEulerAngles({spread(random) * 9, spread(random) * 9, spread(random) * 9});
    // The shape goes by i % 3 and the layer by i % 4. As 3 and 4 share no factor, each shape turns
    // up on each of the four layers.
    if (i % 3 == 0) {
      all.push_back(&o.AddComponent<BoxCollider>());
      static_cast<BoxCollider*>(all.back())->Size = {size(random), size(random), size(random)};
    } else if (i % 3 == 1) {
      all.push_back(&o.AddComponent<SphereCollider>());
      static_cast<SphereCollider*>(all.back())->Radius = size(random);
    } else {
      all.push_back(&o.AddComponent<CapsuleCollider>());
      // Heights run from 0.6 to 9, so the range includes capsules shorter than twice the default
      // radius of 0.5, which have no straight part.
      static_cast<CapsuleCollider*>(all.back())->Height = size(random) * 3;
    }
  }
  // Shares the random engine with the set-up, so each call tries new rays and spheres. A failed
  // ASSERT leaves only this lambda; the test body goes on to its next phase.
  const auto compare = [&](const char* when) {
    for (int r = 0; r < 120; ++r) {
      const Ray ray({spread(random), spread(random), spread(random)}, {unit(random), unit(random), unit(random)});
      // The second mask admits layers 0 and 2. Alternating masks by 2 and reaches by 3 covers all
      // four combinations within six rays.
      const int mask = r % 2 == 0 ? PhysicsWorld::AllLayers : 0b0101;
      const float reach = r % 3 == 0 ? 15.0f : PhysicsWorld::Unlimited;
      const Collider* expected = nullptr;
      float nearest = reach;
      for (const Collider* c : all) {
        if (!c->IsActiveAndEnabled() || ((mask >> c->GetGameObject().Layer()) & 1) == 0) continue;
        // Until something is found, nearest is just the reach, and a hit exactly at the reach
        // still counts, hence the check for null. After that only a strictly smaller distance
        // wins, so the earlier collider keeps a tie, the same rule the world must follow.
        if (const auto hit = c->Raycast(ray, nearest); hit && (expected == nullptr || hit->Distance < nearest)) {
          expected = c;
          nearest = hit->Distance;
        }
      }
      const auto hit = Physics().Raycast(ray, reach, mask);
      ASSERT_EQ(hit ? hit->HitCollider : nullptr, expected) << when << ", ray " << r;
      const Vector3 centre{spread(random), spread(random), spread(random)};
      std::vector<Collider*> touching;
      for (Collider* c : all) {
        // No layer test here, because the query below uses its default mask, which must admit
        // layers 0 to 3. The comparison includes 4.0 itself, as touching counts.
        if (c->IsActiveAndEnabled() && (c->ClosestPoint(centre) - centre).Magnitude() <= 4.0f) touching.push_back(c);
      }
      // Comparing vectors also compares order, so the world must return colliders in the order
      // they were enabled, not in the order its search reaches them.
      ASSERT_EQ(Physics().OverlapSphere(centre, 4.0f), touching) << when << ", sphere " << r;
    }
  };
  compare("built");
  for (std::size_t i = 0; i < all.size(); i += 5)
    all[i]->GetTransform().SetPosition({spread(random), spread(random), spread(random)});
  // Without this step the world would still answer from the old placements and disagree with the
  // plain loop.
  Step();
  compare("refitted after moves");
  // No step follows, unlike after the moves: switching an object off must take effect in the very
  // next query.
  for (std::size_t i = 1; i < all.size(); i += 7) all[i]->GetGameObject().SetActive(false);
  compare("rebuilt after removals");
}

// --- sphere overlaps ---

struct OverlapCase {
  const char* Name;
  // Builds the whole object, including its rotation, before the first query. It must add only one
  // collider, because the test reads any result other than exactly that collider as "not
  // touching".
  std::function<Collider&(engine::World&)> Make;
  Vector3 Center;
  float Radius;
  bool Touches;
};

class OverlapTest : public PhysicsTest, public testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapTest, CountsExactShapesNotTheirBounds) {
  const OverlapCase& c = GetParam();
  Collider& collider = c.Make(World());
  const auto found = Physics().OverlapSphere(c.Center, c.Radius);
  // The size is checked first, so found[0] is not read from an empty vector.
  EXPECT_EQ(found.size() == 1 && found[0] == &collider, c.Touches);
}

INSTANTIATE_TEST_SUITE_P(Shapes, OverlapTest,
                         testing::Values(OverlapCase{"SphereJustTouching",
                                                     [](engine::World& w) -> Collider& {
                                                       // The near side of the sphere is at 3 - 1 = 2, so a
                                                       // radius of 2.0 just touches, which counts, while
                                                       // 1.99 in the next case falls short.
                                                       return AddSphere(w, "s", {3, 0, 0}, 1);
                                                     },
                                                     {},
                                                     2.0f,
                                                     true},
                                         OverlapCase{"SphereJustApart",
                                                     [](engine::World& w) -> Collider& {
                                                       return AddSphere(w, "s", {3, 0, 0}, 1);
                                                     },
                                                     {},
                                                     1.99f,
                                                     false},
                                         // The corner of the bounds of a turned box lies nearer than the box itself.
                                         OverlapCase{"TurnedBoxBeyondItsBoundsCorner",
                                                     [](engine::World& w) -> Collider& {
                                                       // The point (1.3, 0, 1.3) is about 1.84 from the
                                                       // centre and looks straight at a face of the turned
                                                       // box, which lies 1 out. The gap is about 0.84, so
                                                       // 0.3 misses and 0.85 reaches. The box's
                                                       // axis-aligned bounds extend to 1.41 on x and z and
                                                       // contain the point, so a test of bounds alone would
                                                       // answer wrongly.
                                                       auto& box = AddBox(w, "b", {0, 0, 0}, {2, 2, 2});
                                                       box.GetTransform().SetEulerAngles({0, 45, 0});
                                                       return box;
                                                     },
                                                     {1.3f, 0, 1.3f},
                                                     0.3f,
                                                     false},
                                         OverlapCase{"TurnedBoxFace",
                                                     [](engine::World& w) -> Collider& {
                                                       auto& box = AddBox(w, "b", {0, 0, 0}, {2, 2, 2});
                                                       box.GetTransform().SetEulerAngles({0, 45, 0});
                                                       return box;
                                                     },
                                                     {1.3f, 0, 1.3f},
                                                     0.85f,
                                                     true},
                                         OverlapCase{"CapsuleSideWithinReach",
                                                     [](engine::World& w) -> Collider& {
                                                       // The side of the upright capsule is 0.5 from its
                                                       // axis, and height 0.3 is on the straight part, so
                                                       // the gap is 2.2 - 0.5 = 1.7. The radii 1.71 and
                                                       // 1.69 sit on either side of it.
                                                       return Place(w, "c", {0, 0, 0}).AddComponent<CapsuleCollider>();
                                                     },
                                                     {2.2f, 0.3f, 0},
                                                     1.71f,
                                                     true},
                                         OverlapCase{"CapsuleSideOutOfReach",
                                                     [](engine::World& w) -> Collider& {
                                                       return Place(w, "c", {0, 0, 0}).AddComponent<CapsuleCollider>();
                                                     },
                                                     {2.2f, 0.3f, 0},
                                                     1.69f,
                                                     false},
                                         OverlapCase{
                                             "AvatarWhollyBeyondTheViewRange",
                                             [](engine::World& w) -> Collider& {
                                               // The nearest point is at 3.31 - 0.5 = 2.81, just
                                               // beyond the radius of 2.8.
                                               return Place(w, "a", {3.31f, 0, 0}).AddComponent<CapsuleCollider>();
                                             },
                                             {},
                                             2.8f,
                                             false},
                                         OverlapCase{"SphereInsideABox",
                                                     [](engine::World& w) -> Collider& {
                                                       // Shapes are solid for overlaps: the small sphere
                                                       // touches no face, yet it counts. This differs from
                                                       // ray casts, which ignore a collider they start in.
                                                       return AddBox(w, "b", {0, 0, 0}, {10, 10, 10});
                                                     },
                                                     {1, 1, 1},
                                                     0.1f,
                                                     true}),
                         [](const testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.Name); });

TEST_F(PhysicsTest, OverlapFiltersByMaskAndTriggersInEnableOrder) {
  // The first three spheres all reach the origin, and each differs in layer or trigger flag. Far
  // ends at x = 8.5, out of range, and Hidden sits right at the centre but is inactive, so neither
  // may appear.
  Sphere("Late", {0.5f, 0, 0}, 0.5f);
  Sphere("Other", {0, 0.5f, 0}, 0.5f, 3);
  Sphere("Trigger", {0, 0, 0.5f}, 0.5f).IsTrigger = true;
  Sphere("Far", {9, 0, 0}, 0.5f);
  Sphere("Hidden", {0, 0, 0}, 0.5f).GetGameObject().SetActive(false);
  EXPECT_THAT(Names(Physics().OverlapSphere({0, 0, 0}, 1.0f)), ElementsAre("Late", "Other", "Trigger"));
  EXPECT_THAT(Names(Physics().OverlapSphere({0, 0, 0}, 1.0f, 1 << 3)), ElementsAre("Other"));
  EXPECT_THAT(Names(Physics().OverlapSphere({0, 0, 0}, 1.0f, PhysicsWorld::AllLayers, TriggerHits::Ignore)),
              ElementsAre("Late", "Other"));
}

// --- trigger entries ---

class TriggerTest : public PhysicsTest {
 protected:
  TriggerTest() {
    // The zone spans z = 4 to 6, so the walker with radius 0.5 is in contact from about 3.5 to
    // 6.5. The walker gets no rigid body here; each test adds the kind it needs, and without one
    // no entry is reported.
    zone = &Box("Zone", {0, 0, 5}, {2, 2, 2}).GetGameObject();
    zone->GetComponent<BoxCollider>()->IsTrigger = true;
    zone->SetTag("Checkpoint");
    zone->AddComponent<TriggerLog>();
    walker = &Object("Walker", {0, 0, 0});
    walker->SetTag("Player");
    walker->AddComponent<SphereCollider>().Radius = 0.5f;
    walker->AddComponent<TriggerLog>();
  }
  // Jumps straight to the new place and runs a frame, since entries are told during a step and not
  // when the position is set.
  void WalkTo(float z) {
    walker->GetTransform().SetPosition({0, 0, z});
    Step();
  }
  GameObject* zone;
  GameObject* walker;
};

TEST_F(TriggerTest, KinematicBodyEntersOncePerEntryAndBothSidesHear) {
  // A kinematic body still triggers entries although physics does not move it.
  walker->AddComponent<RigidBody>().IsKinematic = true;
  // Steps of 0.5 are exact in binary, so the loop really ends at 5. Several of its stops overlap
  // the zone, yet only the first contact may be logged. The trigger's side is told first.
  for (float z = 0; z <= 5; z += 0.5f) WalkTo(z);
  EXPECT_THAT(entries, ElementsAre("Zone<Walker:Player", "Walker<Zone:Checkpoint"));
  entries.clear();
  // At 5.2 the walker is still inside, and at 9 it is well past the far limit of 6.5.
  WalkTo(5.2f);
  WalkTo(9);
  EXPECT_THAT(entries, IsEmpty()) << "staying inside or leaving is no new entry";
  WalkTo(5);
  EXPECT_THAT(entries, ElementsAre("Zone<Walker:Player", "Walker<Zone:Checkpoint")) << "re-entry";
}

TEST_F(TriggerTest, EntriesNeedABodyAndActiveEnabledColliders) {
  WalkTo(5);
  EXPECT_THAT(entries, IsEmpty()) << "two colliders without a rigid body never report";
  // The body is added while the walker already stands in the zone. The conditions are then put
  // right one at a time, and the entry is reported only once all of them hold.
  RigidBody& body = walker->AddComponent<RigidBody>();
  body.IsKinematic = true;
  walker->GetComponent<SphereCollider>()->SetEnabled(false);
  Step();
  EXPECT_THAT(entries, IsEmpty()) << "a disabled collider";
  walker->GetComponent<SphereCollider>()->SetEnabled(true);
  zone->SetActive(false);
  Step();
  EXPECT_THAT(entries, IsEmpty()) << "an inactive trigger";
  zone->SetActive(true);
  Step();
  EXPECT_THAT(entries, ElementsAre("Zone<Walker:Player", "Walker<Zone:Checkpoint"));
  entries.clear();
  // Both switches happen with no step between them, so comparing the state frame by frame would
  // show no change. The world must still forget the pair when the collider goes off.
  walker->GetComponent<SphereCollider>()->SetEnabled(false);
  walker->GetComponent<SphereCollider>()->SetEnabled(true);
  Step();
  EXPECT_THAT(entries, ElementsAre("Zone<Walker:Player", "Walker<Zone:Checkpoint"))
      << "switching a collider off and on is leaving and entering again";
}

TEST_F(TriggerTest, ColliderOnAChildOfTheBodyTellsTheBodyObjectToo) {
  // Leaves the child's collider as the only one on this body that can touch the zone.
  walker->GetComponent<SphereCollider>()->SetEnabled(false);
  // Not kinematic this time, but without gravity, so the body stays at the height of the zone.
  walker->AddComponent<RigidBody>().UseGravity = false;
  GameObject& feet = World().CreateObject("Feet", &walker->GetTransform());
  feet.AddComponent<SphereCollider>().Radius = 0.3f;
  feet.AddComponent<TriggerLog>();
  WalkTo(5);
  // The zone hears of the object that holds the collider, Feet, not of its body. On the other side
  // the collider's object is told first and the body's object after it. Nothing tagged Feet, so it
  // shows the default tag.
  EXPECT_THAT(entries, ElementsAre("Zone<Feet:Untagged", "Feet<Zone:Checkpoint", "Walker<Zone:Checkpoint"));
}

TEST_F(TriggerTest, CollidersOfOneBodyDoNotTriggerEachOther) {
  walker->AddComponent<RigidBody>().IsKinematic = true;
  GameObject& sensor = World().CreateObject("Sensor", &walker->GetTransform());
  // The sensor sits inside the walker's own sphere, one of the two is a trigger and a body is
  // present. Sharing that one body is the only reason for silence.
  sensor.AddComponent<SphereCollider>().IsTrigger = true;
  sensor.AddComponent<TriggerLog>();
  Step();
  EXPECT_THAT(entries, IsEmpty());
}

// A handler that switches things off must not break the rest of the step.
class SwitchOff : public engine::Component {
 protected:
  // Undoes both sides of the pair while the world is still telling entries, so the rest of that
  // step has to check again whether each collider is active.
  void OnTriggerEnter(Collider& other) override {
    other.SetEnabled(false);
    GetGameObject().SetActive(false);
  }
};

TEST_F(TriggerTest, HandlersMaySwitchCollidersOffWhileEntriesAreTold) {
  walker->AddComponent<RigidBody>().IsKinematic = true;
  // The zone's logger was attached earlier and writes its line, after which this handler disables
  // the walker's collider and the zone. The walker's own notice is then dropped, and so is the
  // pair with Second, which leaves a single entry.
  zone->AddComponent<SwitchOff>();
  GameObject& second = Box("Second", {0, 0, 5}, {2, 2, 2}).GetGameObject();
  second.GetComponent<BoxCollider>()->IsTrigger = true;
  second.AddComponent<TriggerLog>();
  WalkTo(5);
  EXPECT_THAT(entries, ElementsAre("Zone<Walker:Player")) << "the walker's collider was off before it was told";
  // The zone and Second fill the same space, and the zone was enabled first, so it would win the
  // tie if queries still saw it.
  EXPECT_EQ(HitName(Ray({0, 0, -5}, {0, 0, 1})), "Second") << "the switched-off zone and walker are gone from queries";
}

// --- bodies and springs ---

TEST_F(PhysicsTest, BodiesFallUnderGravityUnlessSwitchedOffOrKinematic) {
  // All three start at the same height, so any difference comes from the body's settings alone.
  RigidBody& falling = Object("Falling", {0, 10, 0}).AddComponent<RigidBody>();
  Object("Floating", {0, 10, 0}).AddComponent<RigidBody>().UseGravity = false;
  Object("Kinematic", {0, 10, 0}).AddComponent<RigidBody>().IsKinematic = true;
  StepSeconds(1.0);
  // Semi-implicit Euler over 60 steps: g * h^2 * (1 + ... + 60).
  const float fallen = 9.81f / 3600.0f * 1830.0f;
  EXPECT_NEAR(falling.GetTransform().Position().y, 10.0f - fallen, 1e-3f);
  EXPECT_NEAR(falling.Velocity().y, -9.81f, 1e-3f);
  EXPECT_EQ(World().Find("Floating")->GetTransform().Position(), Vector3(0, 10, 0));
  EXPECT_EQ(World().Find("Kinematic")->GetTransform().Position(), Vector3(0, 10, 0));
}

struct ForceCase {
  engine::ForceMode Mode;
  float ExpectedSpeed;  // after one frame, force (6, 0, 0) on mass 2
};

class ForceTest : public PhysicsTest, public testing::WithParamInterface<ForceCase> {};

TEST_P(ForceTest, ForceModesChangeVelocityAsNamed) {
  RigidBody& body = Object("Body", {}).AddComponent<RigidBody>();
  body.UseGravity = false;
  body.Mass = 2;
  body.AddForce({6, 0, 0}, GetParam().Mode);
  Step();
  EXPECT_NEAR(body.Velocity().x, GetParam().ExpectedSpeed, 1e-5f);
  // The second step adds nothing, which shows that a pending force is dropped once used. Gravity
  // and drag would blur this, and gravity is off.
  Step();
  EXPECT_NEAR(body.Velocity().x, GetParam().ExpectedSpeed, 1e-5f) << "a force lasts one step";
}

// With force 6, mass 2 and a frame of 1/60 s: Force gives 6 / 2 / 60 = 0.05, Acceleration leaves
// out the mass and gives 0.1, Impulse leaves out the time and gives 3, and VelocityChange leaves
// out both and gives 6.
INSTANTIATE_TEST_SUITE_P(Modes, ForceTest,
                         testing::Values(ForceCase{engine::ForceMode::Force, 3.0f / 60.0f},
                                         ForceCase{engine::ForceMode::Acceleration, 6.0f / 60.0f},
                                         ForceCase{engine::ForceMode::Impulse, 3.0f},
                                         ForceCase{engine::ForceMode::VelocityChange, 6.0f}));

struct SpringCase {
  const char* Name;
  float Start;
  float Low, High;  // where the distance must end
};

class SpringTest : public PhysicsTest, public testing::WithParamInterface<SpringCase> {};

TEST_P(SpringTest, SpringHoldsTheDistanceBetweenItsLimits) {
  GameObject& anchor = Object("Anchor", {});
  RigidBody& fixed = anchor.AddComponent<RigidBody>();
  // A kinematic anchor does not give way, so the distance changes only through the bob.
  fixed.IsKinematic = true;
  GameObject& bob = Object("Bob", {GetParam().Start, 0, 0});
  RigidBody& body = bob.AddComponent<RigidBody>();
  body.UseGravity = false;
  // Drag, together with the damper, takes energy out so the bob can settle within the five
  // seconds.
  body.Drag = 2;
  SpringJoint& spring = bob.AddComponent<SpringJoint>();
  // Must be off here: automatic set-up holds the offset the two objects start with, as the next
  // spring test shows, and the distance would then not be measured from the anchor itself.
  spring.AutoConfigureConnectedAnchor = false;
  spring.ConnectedBody = &fixed;
  spring.Spring = 50;
  spring.Damper = 5;
  spring.MinDistance = 2;
  spring.MaxDistance = 3;
  StepSeconds(5.0);
  EXPECT_GE(spring.CurrentDistance(), GetParam().Low);
  EXPECT_LE(spring.CurrentDistance(), GetParam().High);
  EXPECT_NEAR(bob.GetTransform().Position().y, 0.0f, 1e-5f) << "the pull is along the spring";
}

// The outer cases may end 0.05 beyond the limits of 2 and 3. The one that starts at 2.5 must stay
// at exactly 2.5, because a spring exerts no force between its limits.
INSTANTIATE_TEST_SUITE_P(Limits, SpringTest,
                         testing::Values(SpringCase{"PullsInFromFarAway", 8.0f, 1.95f, 3.05f},
                                         SpringCase{"PushesOutFromTooClose", 0.5f, 1.95f, 3.05f},
                                         SpringCase{"LeavesItAloneBetween", 2.5f, 2.5f, 2.5f}),
                         [](const testing::TestParamInfo<SpringCase>& info) { return std::string(info.param.Name); });

TEST_F(PhysicsTest, AutoConfiguredSpringKeepsTheStartingOffsetAndFollows) {
  GameObject& leader = Object("Leader", {});
  RigidBody& kinematic = leader.AddComponent<RigidBody>();
  kinematic.IsKinematic = true;
  GameObject& follower = Object("Follower", {0, 2, -4});
  RigidBody& body = follower.AddComponent<RigidBody>();
  body.UseGravity = false;
  body.Drag = 4;
  SpringJoint& spring = follower.AddComponent<SpringJoint>();
  // The anchor set-up is left at its default, so the offset (0, 2, -4) at the start becomes the
  // rest position.
  spring.ConnectedBody = &kinematic;
  spring.Spring = 40;
  StepSeconds(1.0);
  EXPECT_TRUE(Near(follower.GetTransform().Position(), {0, 2, -4}));  // at rest where it was connected
  leader.GetTransform().SetPosition({10, 0, 0});
  StepSeconds(6.0);
  // The leader jumped 10 along x, so the follower must end at the same offset from the new place.
  // The margin is wide because the follower only approaches its rest position.
  EXPECT_TRUE(Near(follower.GetTransform().Position(), {10, 2, -4}, 0.05f));
}

TEST_F(PhysicsTest, SpringToADestroyedBodyHoldsToTheWorldInstead) {
  GameObject& leader = Object("Leader", {});
  RigidBody& kinematic = leader.AddComponent<RigidBody>();
  kinematic.IsKinematic = true;
  GameObject& follower = Object("Follower", {3, 0, 0});
  follower.AddComponent<RigidBody>().UseGravity = false;
  SpringJoint& spring = follower.AddComponent<SpringJoint>();
  spring.ConnectedBody = &kinematic;
  // Lets the joint work once with the body alive, so the destruction hits a connection already in
  // use.
  Step();
  World().Destroy(&leader);
  StepSeconds(0.5);
  // Only asks for a finite position, which rules out both NaN and infinity. The place where the
  // follower settles is left open.
  EXPECT_TRUE(std::isfinite(follower.GetTransform().Position().x));
}

// --- scene files ---

TEST_F(PhysicsTest, SceneFilesNameThePhysicsComponents) {
  // Must come before loading, because the scene's "type" strings are looked up among the
  // registered components.
  engine::RegisterPhysicsComponents(World().Components());
  // The objects with colliders stand in a row along z, so a test picks one by where its ray starts
  // or by layer. Bodies are referred to by the name of their object, as in "ConnectedBody":
  // "Anchor".
  const auto scene = engine::Json::parse(R"({"objects": [
    {"name": "Anchor", "components": [{"type": "RigidBody", "IsKinematic": true}]},
    {"name": "Pole", "position": [0, 0, 5], "layer": 4, "components": [
      {"type": "CapsuleCollider", "Radius": 0.25, "Height": 4, "Direction": "Z", "IsTrigger": true},
      {"type": "RigidBody", "UseGravity": false, "Mass": 3},
      {"type": "SpringJoint", "ConnectedBody": "Anchor", "MaxDistance": 1.5, "Spring": 20}]},
    {"name": "Odd", "position": [0, 0, 20], "components": [{"type": "CapsuleCollider", "Direction": 7}]},
    {"name": "Wall", "position": [0, 0, 30], "components": [{"type": "BoxCollider", "Size": [4, 4, 1], "Center": [0, 0, 1]}]},
    {"name": "Ball", "position": [0, 0, 40], "components": [{"type": "SphereCollider", "Radius": 2}]}
  ]})");
  ASSERT_TRUE(World().LoadSceneObjects(scene, "physics scene")) << testing::PrintToString(Log.Texts());
  GameObject* pole = World().Find("Pole");
  ASSERT_NE(pole, nullptr);
  EXPECT_EQ(pole->GetComponent<SpringJoint>()->ConnectedBody, World().Find("Anchor")->GetComponent<RigidBody>());
  // The mask admits only layer 4, where the pole is. The pole is a trigger, so this also relies on
  // queries hitting triggers by default.
  const auto hit = Physics().Raycast(Ray({0, 0, 0}, {0, 0, 1}), 100.0f, 1 << 4);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->Distance, 3.0f, Tolerance) << "a capsule of height 4 along z reaches back to z = 3";
  // Starts beyond the pole, which reaches only to z = 7, so Odd is the first thing in the way.
  const auto past = Physics().Raycast(Ray({0, 0, 10}, {0, 0, 1}));
  ASSERT_TRUE(past);
  EXPECT_EQ(past->Object().Name(), "Odd") << "an unknown direction is taken as the nearest axis, not a crash";
  const auto wall = Physics().Raycast(Ray({0, 0, 25}, {0, 0, 1}));
  ASSERT_TRUE(wall);
  // The wall's Center shifts it from z = 30 to 31, and half its depth of 1 puts the face at 30.5,
  // which is 5.5 from the start at 25. Ignoring Center would give 4.5.
  EXPECT_NEAR(wall->Distance, 5.5f, Tolerance);
}

}  // namespace
