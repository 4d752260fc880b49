/*
 * Runs particle systems in a stepped world and checks how many particles exist, where they are and
 * which state the system is in. Tests take a stopped, empty system from the fixture, set its
 * fields, start it and step for some seconds, so the counts follow from rate and time. The
 * fixture's long lifetime keeps dying particles out of those counts unless a test shortens it.
 * Some tests jump to a time with Simulate instead of stepping, and others build a world or load a
 * scene of their own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/vector_near.h"
#include "platform/particle_system.h"
#include "platform/render_registry.h"
#include "platform/rendering.h"
#include "support/world_fixture.h"

using engine::GameObject;
using engine::ParticleSystem;
using engine::Vector3;
using engine_test::Near;

namespace {

class ParticleTest : public testing_support::WorldFixture {
 protected:
  // A stopped system, with particles that outlive the tests. (Added to a live object it started
  // playing at once, as scene objects do before a test could switch PlayOnAwake off.)
  ParticleSystem& MakeSystem(const std::string& name, engine::Transform* parent = nullptr) {
    GameObject& o = World().CreateObject(name, parent);
    auto& system = o.AddComponent<ParticleSystem>();
    // The false limits the stop to this system and leaves its children alone. Clearing also drops
    // whatever it emitted on being added.
    system.Stop(false, ParticleSystem::StopBehavior::StopEmittingAndClear);
    system.StartLifetime = 100;
    return system;
  }
  // Returns copies, so a test can keep them and compare after the system has moved on, or after
  // its world is gone.
  static std::vector<Vector3> Positions(const ParticleSystem& system) {
    std::vector<Vector3> positions;
    for (const auto& p : system.Particles()) positions.push_back(p.Position);
    return positions;
  }
};

// --- emission ---

struct EmissionCase {
  const char* Name;
  float Rate;
  // Each burst is a time within the cycle, in seconds, and a number of particles.
  std::vector<ParticleSystem::Burst> Bursts;
  float Duration;
  bool Looping;
  float StartDelay;
  // How long the world is stepped after Play, with any start delay included.
  double Seconds;
  int Expected;
};

class EmissionTest : public ParticleTest, public testing::WithParamInterface<EmissionCase> {};

TEST_P(EmissionTest, EmitsByRateBurstsAndCycles) {
  const EmissionCase& c = GetParam();
  ParticleSystem& system = MakeSystem("Effect");
  system.RateOverTime = c.Rate;
  system.Bursts = c.Bursts;
  system.Duration = c.Duration;
  system.Looping = c.Looping;
  system.StartDelay = c.StartDelay;
  system.Play();
  StepSeconds(c.Seconds);
  EXPECT_EQ(system.ParticleCount(), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EmissionTest,
    testing::Values(EmissionCase{"RatePerSecond", 10, {}, 5, true, 0, 2.0, 20},
                    EmissionCase{"DelayHoldsEmissionBack", 10, {}, 5, true, 0.5f, 2.0, 15},
                    EmissionCase{"NonLoopingEndsAfterItsDuration", 10, {}, 1.5f, false, 0, 4.0, 15},
                    EmissionCase{"BurstsRepeatEachCycle", 0, {{0, 5}, {0.5f, 1}}, 1, true, 0, 2.25, 17},
                    EmissionCase{"BurstsOnceWithoutLooping", 0, {{0, 5}}, 1, false, 0, 3.0, 5}),
    [](const testing::TestParamInfo<EmissionCase>& info) { return std::string(info.param.Name); });

TEST_F(ParticleTest, EmissionSwitchAndCapHoldParticlesBack) {
  ParticleSystem& system = MakeSystem("Effect");
  system.Play();
  system.EmissionEnabled = false;
  StepSeconds(1.0);
  EXPECT_EQ(system.ParticleCount(), 0);
  EXPECT_TRUE(system.IsPlaying()) << "still playing with emission off";
  system.EmissionEnabled = true;
  // One second at the default rate would bring ten particles, but the cap stops at three. It holds
  // for Emit as well.
  system.MaxParticles = 3;
  StepSeconds(1.0);
  EXPECT_EQ(system.ParticleCount(), 3);
  system.Emit(5);
  EXPECT_EQ(system.ParticleCount(), 3);
}

// --- states ---

TEST_F(ParticleTest, StopEndsEmissionAndStopsWhenTheLastParticleDies) {
  ParticleSystem& system = MakeSystem("Effect");
  // With a life of one second, the last particle before the stop at 0.5 is gone by 1.5. The steps
  // below reach 1.6, which leaves a margin for frame lengths.
  system.StartLifetime = 1;
  system.Play();
  StepSeconds(0.5);
  ASSERT_GT(system.ParticleCount(), 0);
  // Without arguments only emission ends; the system counts as playing until its last particle is
  // gone. The clearing stop further down takes effect at once.
  system.Stop();
  EXPECT_TRUE(system.IsPlaying()) << "its particles still live";
  EXPECT_FALSE(system.IsEmitting());
  const int left = system.ParticleCount();
  StepSeconds(0.5);
  EXPECT_LE(system.ParticleCount(), left);
  StepSeconds(0.6);
  EXPECT_EQ(system.ParticleCount(), 0);
  EXPECT_TRUE(system.IsStopped());
  EXPECT_FALSE(system.IsAlive());
  system.Play();
  StepSeconds(0.5);
  EXPECT_TRUE(system.IsEmitting());
  system.Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
  EXPECT_EQ(system.ParticleCount(), 0);
  EXPECT_TRUE(system.IsStopped());
}

TEST_F(ParticleTest, PauseFreezesAndPlayResumes) {
  ParticleSystem& system = MakeSystem("Effect");
  system.Play();
  StepSeconds(0.5);
  system.Pause();
  const auto frozen = Positions(system);
  StepSeconds(0.5);
  EXPECT_EQ(Positions(system), frozen);
  EXPECT_TRUE(system.IsPaused());
  system.Play();
  StepSeconds(0.5);
  EXPECT_GT(system.ParticleCount(), static_cast<int>(frozen.size()));
  EXPECT_NEAR(system.Time(), 1.0f, 0.02f) << "the paused half second did not count";
}

TEST_F(ParticleTest, PlayOnAwakeStartsWhenTheObjectComesOn) {
  GameObject& holder = World().CreateObject("Holder");
  // The parent is off before the system is added, so the system is not enabled yet and does not
  // start.
  holder.SetActive(false);
  auto& system = World().CreateObject("Effect", &holder.GetTransform()).AddComponent<ParticleSystem>();
  EXPECT_FALSE(system.IsPlaying());
  holder.SetActive(true);
  EXPECT_TRUE(system.IsPlaying());
  // The renderer's list holds a system only while its object is active, so it goes in and out with
  // SetActive.
  EXPECT_THAT(World().Service<engine::RenderRegistry>().ParticleSystems(), testing::ElementsAre(&system));
  holder.SetActive(false);
  EXPECT_THAT(World().Service<engine::RenderRegistry>().ParticleSystems(), testing::IsEmpty());
}

// --- children ---

TEST_F(ParticleTest, ChildrenPlayStopAndSimulateWithTheParent) {
  ParticleSystem& parent = MakeSystem("Marker");
  ParticleSystem& child = MakeSystem("Ring", &parent.GetTransform());
  // A third level shows that the calls reach the whole tree below the parent and not just its
  // direct children.
  ParticleSystem& grandchild = MakeSystem("Spark", &child.GetTransform());
  parent.Play();
  EXPECT_TRUE(child.IsPlaying());
  EXPECT_TRUE(grandchild.IsPlaying());
  parent.Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
  EXPECT_TRUE(grandchild.IsStopped());
  parent.Play(false);
  EXPECT_TRUE(parent.IsPlaying());
  EXPECT_TRUE(child.IsStopped()) << "only itself when asked";
  // Simulate takes the children along, even the stopped one, and leaves them paused. One second at
  // the default rate of 10 gives the ten particles.
  parent.Simulate(1.0f);
  EXPECT_TRUE(child.IsPaused());
  EXPECT_EQ(child.ParticleCount(), 10);
  parent.Clear();
  EXPECT_FALSE(parent.IsAlive()) << "paused and empty everywhere";
}

// --- simulating to a time ---

TEST_F(ParticleTest, SimulateToATimeRepeatsExactlyAndRunsBackwards) {
  ParticleSystem& system = MakeSystem("Teleport");
  // A sphere sends particles in random directions, so equal positions mean that the random numbers
  // were repeated too.
  system.Shape = ParticleSystem::ShapeType::Sphere;
  system.GravityModifier = 0.5f;
  system.Simulate(1.5f);
  EXPECT_TRUE(system.IsPaused());
  const auto at = Positions(system);
  // 1.5 seconds at the default rate of 10.
  ASSERT_EQ(at.size(), 15u);
  Step(3);
  EXPECT_EQ(Positions(system), at) << "paused after simulating";
  system.Simulate(0.5f);
  EXPECT_EQ(system.ParticleCount(), 5) << "a smaller time goes back";
  system.Simulate(1.5f);
  EXPECT_EQ(Positions(system), at) << "the same time gives the same particles";
  // The last argument turns the restart off, so the time adds up: 1.5 + 0.5 = 2 seconds, 20
  // particles.
  system.Simulate(0.5f, true, false);
  EXPECT_EQ(system.ParticleCount(), 20) << "without restart it runs on";
}

TEST_F(ParticleTest, SameWorldSeedGivesTheSameParticles) {
  // Each run has a world of its own, so nothing carries over from one to the next and the seed is
  // all that differs.
  const auto run = [this](std::uint64_t seed) {
    engine::World world(engine::WorldOptions{Content().Path(), {}, seed});
    auto& system = world.CreateObject("Effect").AddComponent<ParticleSystem>();
    system.Shape = ParticleSystem::ShapeType::Cone;
    world.StepFrames(30);
    return Positions(system);
  };
  EXPECT_EQ(run(4), run(4));
  EXPECT_NE(run(4), run(5));
}

// --- where particles are ---

TEST_F(ParticleTest, LocalParticlesMoveWithTheObjectWorldOnesStayBehind) {
  ParticleSystem& local = MakeSystem("Local");
  ParticleSystem& world = MakeSystem("World");
  for (ParticleSystem* s : {&local, &world}) {
    // No speed and a box without size put the particle exactly at the object's position, so only
    // the object's move can shift it.
    s->StartSpeed = 0;
    s->Shape = ParticleSystem::ShapeType::Box;
    s->ShapeBoxSize = Vector3::zero;
    s->Emit(1);
  }
  // The loop emitted while this system still worked in local space, so that particle is cleared
  // and a new one emitted under the new setting.
  world.SimulationSpace = ParticleSystem::Space::World;
  world.Clear();
  world.Emit(1);
  local.GetTransform().SetPosition({5, 0, 0});
  world.GetTransform().SetPosition({5, 0, 0});
  Step();
  EXPECT_TRUE(Near(local.WorldPosition(local.Particles()[0]), {5, 0, 0}));
  EXPECT_TRUE(Near(world.WorldPosition(world.Particles()[0]), {0, 0, 0}));
}

TEST_F(ParticleTest, SizeAndColourFollowTheirCurvesOverALife) {
  ParticleSystem& system = MakeSystem("Fade");
  system.StartLifetime = 2;
  system.StartSize = 4;
  system.SizeOverLifetime = engine::AnimationCurve::Linear(0, 1, 1, 0);
  system.ColorOverLifetime = true;
  system.StartColor = engine::Color::white;
  system.EndColor = engine::Color::clear;
  // No Play is needed: a particle emitted by hand ages all the same.
  system.Emit(1);
  StepSeconds(0.5);
  const auto& p = system.Particles().at(0);
  // After 0.5 of 2 seconds a quarter of the life is over: the size is 4 × 0.75 = 3 and the opacity
  // 0.75. The tolerance allows for whole frames.
  EXPECT_NEAR(system.SizeOf(p), 3.0f, 0.05f);
  EXPECT_NEAR(system.ColorOf(p).a, 0.75f, 0.01f);
}

TEST_F(ParticleTest, SceneFilesSetTheEffect) {
  // The scene names its components as text, so the types must be registered before it is loaded.
  engine::RegisterRenderComponents(World().Components());
  const auto scene = engine::Json::parse(R"({"objects": [
    {"name": "Tap", "components": [{"type": "ParticleSystem", "Looping": false, "Duration": 0.5, "RateOverTime": 0,
      "Bursts": [{"Time": 0, "Count": 12}], "Shape": "Hemisphere", "StartColor": "#FFCC00", "SimulationSpace": "World",
      "SizeOverLifetime": {"linear": [0, 1, 1, 0]}}]}]})");
  ASSERT_TRUE(World().LoadSceneObjects(scene, "effect scene")) << testing::PrintToString(Log.Texts());
  auto* system = World().Find("Tap")->GetComponent<ParticleSystem>();
  Step();
  // With a rate of 0, all twelve come from the burst at time 0, which is due in the first frame.
  EXPECT_EQ(system->ParticleCount(), 12);
  for (const auto& p : system->Particles()) EXPECT_GE(p.Velocity.z, 0.0f) << "a hemisphere emits forwards";
  // Long enough for the half-second duration and for the last particle's life to run out.
  StepSeconds(6.0);
  EXPECT_TRUE(system->IsStopped()) << "a one-shot effect ends by itself";
}

}  // namespace
