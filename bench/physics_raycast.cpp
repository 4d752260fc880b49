// Physics query costs against a level's worth of colliders. Goal: a ray cast against 2 000
// colliders in under 20 microseconds.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/box_collider.h"
#include "platform/capsule_collider.h"
#include "platform/physics_world.h"
#include "platform/rigid_body.h"
#include "platform/sphere_collider.h"
#include "platform/world.h"

namespace {

using engine::Vector3;

// Boxes, spheres and capsules of 0.5 to 2 units, turned every way, in a 60 x 20 x 60 level.
std::vector<engine::GameObject*> Populate(engine::World& world, int count) {
  // A fixed seed, so that repeated runs of the same build measure the same scene.
  std::mt19937 random(11);
  std::uniform_real_distribution<float> across(-30.0f, 30.0f), height(0.0f, 20.0f), size(0.5f, 2.0f), angle(0, 360);
  std::vector<engine::GameObject*> objects;
  for (int i = 0; i < count; ++i) {
    engine::GameObject& o = world.CreateObject("c");
    o.GetTransform().SetPosition({across(random), height(random), across(random)});
    o.GetTransform().SetEulerAngles({angle(random), angle(random), angle(random)});
    // Layers run from 0 to 15 in turn. BM_RaycastSparseMask has bits 0 and 15 set, which leaves it
    // one collider in eight: 250 of 2000.
    o.SetLayer(i % 16);
    // Shapes alternate by threes and layers by sixteens; as these share no factor, every layer
    // gets all three shapes once there are enough objects.
    if (i % 3 == 0) {
      o.AddComponent<engine::BoxCollider>().Size = {size(random), size(random), size(random)};
    } else if (i % 3 == 1) {
      o.AddComponent<engine::SphereCollider>().Radius = size(random) / 2;
    } else {
      // Heights come out between 1 and 4 units; the radius keeps the component's default.
      o.AddComponent<engine::CapsuleCollider>().Height = size(random) * 2;
    }
    objects.push_back(&o);
  }
  return objects;
}

// Makes 1024 rays up front, so that drawing random numbers is not timed. The count must stay a
// power of two and match the `& 1023` in Raycasts.
std::vector<engine::Ray> Rays(bool fromAbove) {
  std::mt19937 random(5);
  std::uniform_real_distribution<float> across(-30.0f, 30.0f), unit(-1.0f, 1.0f);
  std::vector<engine::Ray> rays;
  for (int i = 0; i < 1024; ++i) {
    if (fromAbove) {
      // As taps through a camera above the level come down.
      const Vector3 eye{0, 35, -45};
      // The targets lie between -10 and 10 in height, so the rays slope down from the eye and many
      // aim below the level's floor.
      rays.emplace_back(eye, Vector3(across(random), 10.0f * unit(random), across(random)) - eye);
    } else {
      // Origins lie inside the level, between 0 and 20 in height, so a ray may start within a
      // collider's reach.
      rays.emplace_back(Vector3(across(random), 10.0f + 10.0f * unit(random), across(random)),
                        Vector3(unit(random), unit(random), unit(random)));
    }
  }
  return rays;
}

void Raycasts(benchmark::State& state, bool fromAbove, float maxDistance, int mask) {
  engine::World world;
  Populate(world, static_cast<int>(state.range(0)));
  auto& physics = world.Service<engine::PhysicsWorld>();
  const auto rays = Rays(fromAbove);
  std::size_t i = 0;
  // The mask wraps the index: after ray 1023 comes ray 0 again.
  for (auto _ : state) benchmark::DoNotOptimize(physics.Raycast(rays[i++ & 1023], maxDistance, mask));
}

// 100 units span the whole level: its far bottom corner is about 88 from the eye.
void BM_RaycastTapFromAbove(benchmark::State& state) { Raycasts(state, true, 100.0f, engine::PhysicsWorld::AllLayers); }
// Two sizes, to show how the cost grows with ten times the colliders.
BENCHMARK(BM_RaycastTapFromAbove)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_RaycastAnyDirectionUnlimited(benchmark::State& state) {
  Raycasts(state, false, engine::PhysicsWorld::Unlimited, engine::PhysicsWorld::AllLayers);
}
BENCHMARK(BM_RaycastAnyDirectionUnlimited)->Arg(2000)->Unit(benchmark::kMicrosecond);

// A mask that lets few colliders count: the ray walks further before it hits.
void BM_RaycastSparseMask(benchmark::State& state) { Raycasts(state, false, 20.0f, 0b1000000000000001); }
BENCHMARK(BM_RaycastSparseMask)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_OverlapSphere(benchmark::State& state) {
  engine::World world;
  Populate(world, static_cast<int>(state.range(0)));
  auto& physics = world.Service<engine::PhysicsWorld>();
  std::mt19937 random(3);
  std::uniform_real_distribution<float> across(-30.0f, 30.0f), height(0.0f, 20.0f);
  std::vector<Vector3> centres;
  // Spread over the same volume as the colliders, and made before timing starts.
  for (int i = 0; i < 1024; ++i) centres.emplace_back(across(random), height(random), across(random));
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(physics.OverlapSphere(centres[i++ & 1023], 2.8f));
}
BENCHMARK(BM_OverlapSphere)->Arg(2000)->Unit(benchmark::kMicrosecond);

// One frame's physics with a twentieth of the colliders moving and a kinematic body among them.
void BM_PhysicsFrameWithMovers(benchmark::State& state) {
  engine::World world;
  const auto objects = Populate(world, static_cast<int>(state.range(0)));
  // The first object is also the first one moved below, so the kinematic body is among the movers.
  objects.front()->AddComponent<engine::RigidBody>().IsKinematic = true;
  world.StepFrames(2);
  for (auto _ : state) {
    // Every twentieth object: 100 of 2000. Setting their positions is timed along with the step.
    for (std::size_t i = 0; i < objects.size(); i += 20) {
      // The shifts add up: after 1000 iterations a mover is 10 units along x from its start.
      objects[i]->GetTransform().SetLocalPosition(objects[i]->GetTransform().LocalPosition() + Vector3(0.01f, 0, 0));
    }
    world.Step(engine::World::HeadlessStep);
  }
}
BENCHMARK(BM_PhysicsFrameWithMovers)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
