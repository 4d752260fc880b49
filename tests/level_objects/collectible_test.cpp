/*
 * Checks a collectible trophy from the touch to its removal. A trophy is made under an offset
 * level, a step starts it, and GetCollectible is called in place of a touch. That call raises one
 * static event for each touch and another for a first collection; the fixture records both, and
 * the save data and the log show the rest. Other tests step the world to follow the glow, the bob
 * and the spin in the material and the transform.
 */
#include "level_objects/collectible.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/vector_near.h"
#include "platform/mesh_renderer.h"
#include "platform/particle_system.h"
#include "platform/world.h"
#include "progression/data_manager.h"
#include "support/case_name.h"
#include "support/world_fixture.h"

namespace padvinder {
namespace {

using engine::Vector3;
using engine_test::Near;
using testing_support::CaseName;

class CollectibleTest : public testing_support::WorldFixture {
 protected:
  // Level already exists here, as member initialisers run before this body. It is moved off the
  // origin so that a local place of (1, 0, 2) is (6, 0, 2) in the world and the two cannot be
  // confused.
  CollectibleTest() {
    Data = &World().CreateObject("Data");
    Data->AddComponent<DataManager>();
    Collectible::OnTrophyTouched.Subscribe([this] { ++Touched; });
    Collectible::OnTrophyCollected.Subscribe([this](const CollectibleSerializable& c) { Collected.push_back(c); });
    Level.GetTransform().SetLocalPosition({5, 0, 0});
  }
  // The events are static and their listeners hold this fixture, so listeners left behind would be
  // called in the next test on a destroyed object.
  ~CollectibleTest() override {
    Collectible::OnTrophyTouched.Clear();
    Collectible::OnTrophyCollected.Clear();
  }

  Collectible& Trophy(bool owned = false) {
    engine::GameObject& object = World().CreateObject("Totem", &Level.GetTransform());
    object.GetTransform().SetLocalPosition({1, 0, 2});
    object.AddComponent<engine::MeshRenderer>();
    auto& trophy = object.AddComponent<Collectible>();
    trophy.collectible = CollectibleSerializable("Totem van Orion", 7, owned);
    return trophy;
  }
  [[nodiscard]] static float Shader(const Collectible& trophy, const char* property) {
    return trophy.GetComponent<engine::MeshRenderer>()->GetMaterial().GetFloat(property);
  }
  [[nodiscard]] const std::vector<CollectibleSerializable>& Saved() const {
    return DataManager::INSTANCE->PlayerData().Collectibles;
  }

  engine::GameObject* Data = nullptr;
  engine::GameObject& Level = World().CreateObject("Level");
  int Touched = 0;
  std::vector<CollectibleSerializable> Collected;
};

// The second touch finds the trophy owned, so it is counted but neither announced nor saved again.
// Listeners and save data both get the entry with Owned already true.
TEST_F(CollectibleTest, IsCollectedOnceAndCountedEveryTouch) {
  Collectible& trophy = Trophy();
  Step();

  trophy.GetCollectible();
  trophy.GetCollectible();

  EXPECT_EQ(Touched, 2);
  ASSERT_EQ(Collected.size(), 1u);
  EXPECT_EQ(Collected[0], CollectibleSerializable("Totem van Orion", 7, true));
  EXPECT_EQ(Saved(), std::vector<CollectibleSerializable>{Collected[0]});
  EXPECT_EQ(Log.Count("Collectible activated !"), 1);
  EXPECT_EQ(Log.Count("[Score] Trophy already collected"), 1);
}

TEST_F(CollectibleTest, AnOwnedTrophyIsCountedButNeitherAnimatedNorSaved) {
  Collectible& trophy = Trophy(true);
  Step();
  const engine::Ref<engine::GameObject> object = &trophy.GetGameObject();

  trophy.GetCollectible();
  // A collected trophy is gone after three seconds of rising and two of burst, so at six any
  // wrongly started animation would show.
  StepSeconds(6);

  EXPECT_EQ(Touched, 1);
  EXPECT_TRUE(Collected.empty());
  EXPECT_TRUE(Saved().empty());
  ASSERT_TRUE(object);
  EXPECT_TRUE(Near(object->GetTransform().LocalPosition(), {1, 0, 2}));
  EXPECT_TRUE(Near(object->GetTransform().LocalScale(), Vector3::one));
}

TEST_F(CollectibleTest, RisesGrowsAndGlowsForThreeSecondsThenBurstsAndGoes) {
  Content().Write("Templates/Burst.json",
                  R"({"name": "Burst", "components": [{"type": "ParticleSystem", "Looping": false}]})");
  Collectible& trophy = Trophy();
  trophy.PickupParticles = World().Resources().LoadTemplate("Templates/Burst");
  ASSERT_NE(trophy.PickupParticles, nullptr);
  Step();
  const engine::Ref<engine::GameObject> object = &trophy.GetGameObject();
  engine::Transform& placement = object->GetTransform();
  const Vector3 start = placement.Position();

  trophy.GetCollectible();
  float glow = 0;
  const double start_time = World().Time().GameTimeAsDouble();
  // The burst appears as the first child, which marks the end of the rise; the five seconds only
  // stop the loop if it fails to come. Reading the glow before each step leaves the value of the
  // last frame before the burst.
  while (placement.ChildCount() == 0 && World().Time().GameTimeAsDouble() - start_time < 5) {
    glow = Shader(trophy, Collectible::EmissiveProperty);
    Step();
  }
  EXPECT_NEAR(World().Time().GameTimeAsDouble() - start_time, 3.0, 1.01 * engine::World::HeadlessStep);
  EXPECT_NEAR(glow, 3.0f, 0.01f) << "the full glow of the last frame";
  EXPECT_TRUE(Near(placement.Position(), start + Vector3::up, 0.01f));
  EXPECT_TRUE(Near(placement.LocalScale(), Vector3::one, 0.01f));

  ASSERT_EQ(placement.ChildCount(), 1);
  const engine::Transform& burst = *placement.GetChild(0);
  EXPECT_NE(burst.Owner().GetComponent<engine::ParticleSystem>(), nullptr);
  EXPECT_TRUE(Near(burst.Position(), placement.Position())) << "it bursts where the trophy is";

  // The trophy takes its transform and the burst with it when it goes, so from here on only the
  // reference `object` is asked.
  const double burst_time = World().Time().GameTimeAsDouble();
  while (object && World().Time().GameTimeAsDouble() - burst_time < 3) Step();
  EXPECT_FALSE(object);
  EXPECT_NEAR(World().Time().GameTimeAsDouble() - burst_time, 2.0, 1.01 * engine::World::HeadlessStep);
}

struct GlowCase {
  const char* Name;
  float AnimationSpeed;
  double Cycle;  // seconds
};

class CollectibleGlowTest : public CollectibleTest, public testing::WithParamInterface<GlowCase> {};

TEST_P(CollectibleGlowTest, GlowsUpHoldsAndStartsAgain) {
  Collectible& trophy = Trophy();
  trophy.animationSpeed = GetParam().AnimationSpeed;
  Step();
  EXPECT_NEAR(Shader(trophy, Collectible::EmissiveProperty), 0.3f, 0.01f) << "the curve starts at a tenth";

  float highest = 0;
  double restarted = 0;
  for (int frame = 1; frame < 600 && restarted == 0; ++frame) {
    Step();
    const float glow = Shader(trophy, Collectible::EmissiveProperty);
    // A restart is a fall below 1 after an earlier frame came within 0.01 of the full 3. Its frame
    // number times the step gives the cycle: 4 seconds at speed 1, 2 at speed 2.
    if (highest > 2.99f && glow < 1) restarted = frame * engine::World::HeadlessStep;
    highest = std::max(highest, glow);
    if (frame == 60) {
      // The bob follows the game clock, whatever the glow's speed.
      const float wave = (std::sin(World().Time().GameTime()) + 1) / 2;
      // The wave runs from 0 to 1, so the height stays between 0.02 and 0.17; a sine of 0 gives
      // 0.095.
      EXPECT_NEAR(Shader(trophy, Collectible::HeightProperty), 0.02f + 0.15f * wave, 1e-5f);
    }
  }
  EXPECT_NEAR(highest, 3.0f, 1e-4f);
  EXPECT_NEAR(restarted, GetParam().Cycle, 2.01 * engine::World::HeadlessStep);
}

INSTANTIATE_TEST_SUITE_P(Speeds, CollectibleGlowTest,
                         testing::Values(GlowCase{"Normal", 1, 4}, GlowCase{"Double", 2, 2}), CaseName());

TEST_F(CollectibleTest, SpinsAboutItsWorldAxis) {
  Level.GetTransform().SetLocalEulerAngles({0, 0, 90});  // the level's own up is the world's -x
  Collectible& spinning = Trophy();
  spinning.speed = 90;
  spinning.direction = Vector3::up;
  Collectible& still = Trophy();
  still.speed = 90;
  const engine::Quaternion before = still.GetTransform().Rotation();

  StepSeconds(1);
  // Ninety degrees a second for one second is a quarter turn. About the world's up it carries
  // forward to right and the trophy's own up from -x to forward; about the level's up, that own up
  // would have stayed at -x.
  EXPECT_TRUE(Near(spinning.GetTransform().Forward(), Vector3::right, 0.02f));
  EXPECT_TRUE(Near(spinning.GetTransform().Up(), Vector3::forward, 0.02f)) << "turned about the world's up";
  EXPECT_TRUE(Near(still.GetTransform().Rotation() * Vector3::forward, before * Vector3::forward));
}

// Losing the save data must cost only the saving: the trophy still becomes owned, its event is
// raised and a message gives its number.
TEST_F(CollectibleTest, WithoutSaveDataTheTrophyIsStillCollected) {
  World().Destroy(Data);
  Collectible& trophy = Trophy();
  Step();

  trophy.GetCollectible();
  EXPECT_TRUE(trophy.collectible.Owned);
  EXPECT_EQ(Collected.size(), 1u);
  EXPECT_TRUE(Log.Contains("[Score] No save data: trophy 7 not saved"));
}

}  // namespace
}  // namespace padvinder
