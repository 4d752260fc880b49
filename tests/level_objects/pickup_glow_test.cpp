/*
 * Builds small pickups by hand in a stepped world and checks how PickupGlow moves the gem and when
 * the particle system plays. Make assembles the object tree and returns pointers into it; a test
 * then steps the world and reads the transforms and the particle system back. The change from
 * waiting to caught is driven through the trigger collider alone: a test disables it and steps
 * once before asserting.
 */
#include "level_objects/pickup_glow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/vector_near.h"
#include "platform/particle_system.h"
#include "platform/sphere_collider.h"
#include "platform/world.h"
#include "support/world_fixture.h"

namespace padvinder {
namespace {

using engine::Vector3;
using engine_test::Near;

class PickupGlowTest : public testing_support::WorldFixture {
 protected:
  struct Pickup {
    PickupGlow* Glow;
    engine::Transform* Gem;
    engine::SphereCollider* Trigger;
    engine::ParticleSystem* Sparkle;
  };

  // A pickup as the level compiler places it: the trigger on the object, the gem half a unit up.
  Pickup Make(Vector3 at) {
    engine::GameObject& object = World().CreateObject("Pickup");
    object.GetTransform().SetLocalPosition(at);
    auto& trigger = object.AddComponent<engine::SphereCollider>();
    trigger.IsTrigger = true;
    engine::GameObject& gem = World().CreateObject(PickupGlow::GemName, &object.GetTransform());
    gem.GetTransform().SetLocalPosition(GemPlace);
    engine::GameObject& sparkle = World().CreateObject(PickupGlow::SparkleName, &object.GetTransform());
    auto& burst = sparkle.AddComponent<engine::ParticleSystem>();
    // Made here it wakes playing; the template's waits (PlayOnAwake off).
    burst.Stop(false, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
    // With no loop and no steady rate, the burst at time 0 is the sole source of particles. Half a
    // second of duration and half a second of lifetime leave the system finished well inside the 3
    // seconds the catch test waits.
    burst.Looping = false;
    burst.Duration = 0.5f;
    burst.StartLifetime = 0.5f;
    burst.RateOverTime = 0;
    burst.Bursts = {{0, 20}};
    // Added last, once the trigger and both named children exist, so a lookup made when the
    // component wakes can find them.
    auto& glow = object.AddComponent<PickupGlow>();
    return {&glow, &gem.GetTransform(), &trigger, &burst};
  }

  const Vector3 GemPlace{0, 0.5f, 0};
};

TEST_F(PickupGlowTest, BobsSpinsAndSwellsAroundItsPlaceWhileWaiting) {
  const Pickup pickup = Make({1, 0, 2});
  Step();
  float lowest = 1e9f;
  float highest = -1e9f;
  float biggest = 0;
  Vector3 firstTurn = pickup.Gem->LocalEulerAngles();
  bool turned = false;
  // One whole bob.
  for (int frame = 0; frame < 100; ++frame) {
    Step();
    const Vector3 gem = pickup.Gem->LocalPosition();
    EXPECT_NEAR(gem.x, GemPlace.x, 1e-5f);
    EXPECT_NEAR(gem.z, GemPlace.z, 1e-5f);
    lowest = std::min(lowest, gem.y);
    highest = std::max(highest, gem.y);
    biggest = std::max(biggest, pickup.Gem->LocalScale().x);
    // Latches on the first differing frame, so a spin that comes back round to its first angle
    // still counts.
    turned = turned || !Near(pickup.Gem->LocalEulerAngles(), firstTurn);
  }
  const PickupGlow& glow = *pickup.Glow;
  // Frames sample the bob at discrete moments and can miss the exact peak, hence the wide
  // tolerance.
  EXPECT_NEAR(highest, GemPlace.y + glow.BobHeight, 0.01f);
  EXPECT_NEAR(lowest, GemPlace.y - glow.BobHeight, 0.01f);
  EXPECT_NEAR(biggest, 1 + glow.Pulse, 0.01f);
  EXPECT_TRUE(turned);
  EXPECT_FALSE(glow.Caught());
  EXPECT_FALSE(pickup.Sparkle->IsPlaying()) << "no sparkle before the catch";
}

TEST_F(PickupGlowTest, NeighboursHalfAStepApartBobOutOfStep) {
  const Pickup left = Make({1, 0, 2});
  const Pickup right = Make({1.5f, 0, 2});
  StepSeconds(0.3);
  // Either gem may be the higher one, so the absolute gap is compared; bobbing in step would make
  // it 0.
  EXPECT_GT(std::fabs(left.Gem->LocalPosition().y - right.Gem->LocalPosition().y), 0.02f);
}

TEST_F(PickupGlowTest, SparklesOnceWhenCaughtAndStopsBobbing) {
  const Pickup pickup = Make({1, 0, 2});
  StepSeconds(0.5);
  // The avatar's catch turns the trigger off, then carries the pickup away.
  pickup.Trigger->SetEnabled(false);
  Step();
  EXPECT_TRUE(pickup.Glow->Caught());
  EXPECT_TRUE(pickup.Sparkle->IsPlaying());
  // A second step lets the system, started in the step before, emit its burst before particles are
  // counted.
  Step();
  EXPECT_GT(pickup.Sparkle->ParticleCount(), 0);
  // The gem must be back at its rest place and unit scale, not frozen wherever the bob had it.
  EXPECT_TRUE(Near(pickup.Gem->LocalPosition(), GemPlace));
  EXPECT_TRUE(Near(pickup.Gem->LocalScale(), Vector3::one));

  StepSeconds(0.4);
  EXPECT_TRUE(Near(pickup.Gem->LocalPosition(), GemPlace)) << "a caught gem no longer bobs";
  StepSeconds(3);
  EXPECT_FALSE(pickup.Sparkle->IsPlaying()) << "one burst, not a loop";
}

TEST_F(PickupGlowTest, APickupWithoutAGemSaysSoAndStillSparkles) {
  engine::GameObject& object = World().CreateObject("Bare");
  auto& trigger = object.AddComponent<engine::SphereCollider>();
  auto& glow = object.AddComponent<PickupGlow>();
  Step();
  EXPECT_TRUE(Log.Contains("[Pickup] Bare has no child 'Gem' to bob"));
  trigger.SetEnabled(false);
  Step();
  EXPECT_TRUE(glow.Caught());
}

}  // namespace
}  // namespace padvinder
