// The game's own level-object templates and animation controllers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/vector_near.h"
#include "grid/grid_walkable.h"
#include "grid/level_manager.h"
#include "level_objects/actionable_behavior.h"
#include "level_objects/collectible.h"
#include "level_objects/level_object_components.h"
#include "level_objects/pickup_glow.h"
#include "platform/animator.h"
#include "platform/animator_controller.h"
#include "platform/audio_source.h"
#include "platform/log.h"
#include "platform/particle_system.h"
#include "platform/world.h"
#include "support/world_fixture.h"

namespace padvinder {
namespace {

using engine::Vector3;
using ID = ActionableIds::ID;
using Kind = ActionableIds::ActionableType;

struct ControllerCase {
  const char* Path;
  std::vector<std::string> Parameters;  // what the level objects set on it
};

class AnimatorAssetTest : public testing::TestWithParam<ControllerCase> {};

// A controller that loads may still lack a name that the objects set, so each is looked up; a
// missing one gives a negative index.
TEST_P(AnimatorAssetTest, LoadsWithTheNamesTheObjectsUse) {
  engine::Resources content(testing_support::ProjectContent());
  std::string error;
  const auto controller = engine::AnimatorController::Load(content, GetParam().Path, &error);
  ASSERT_NE(controller, nullptr) << error;
  for (const std::string& name : GetParam().Parameters) {
    EXPECT_GE(controller->FindParameter(name), 0) << name;
  }
  // A caster's beam waits for the end of every turn.
  for (const engine::AnimatorState& state : controller->States()) {
    // A controller without such states passes with nothing to check. In the others the notifier
    // must be the one behaviour on each turning state.
    if (!state.Name.starts_with("Turn")) continue;
    EXPECT_EQ(state.Behaviours, std::vector<std::string>{"CasterAnimationEnd"}) << state.Name;
  }
}

INSTANTIATE_TEST_SUITE_P(Controllers, AnimatorAssetTest,
                         testing::Values(ControllerCase{"Animators/Door", {"Trigger"}},
                                         ControllerCase{"Animators/Lever", {"Trigger0", "Trigger1"}},
                                         ControllerCase{"Animators/Bridge", {"IsOn"}},
                                         ControllerCase{"Animators/LightCaster", {"Trigger"}},
                                         ControllerCase{"Animators/Prism", {"Trigger", "Revert"}}));

// Members are built in the order below, and each builds on those before it: the log first, to
// catch what the world says while it is made, then the world, the manager and its transform.
// Component types are registered before a template is built, because templates name their
// components by type.
class LevelObjectTemplateTest : public testing::Test {
 protected:
  LevelObjectTemplateTest() {
    RegisterLevelObjectComponents(World.Components());
    Level.SetLocalPosition({4, 0, 4});
  }

  // If loading or building fails, the expectations record it and an empty object comes back, so
  // the caller still has a valid reference.
  engine::GameObject& Make(const char* path) {
    const engine::ObjectTemplate* source = World.Resources().LoadTemplate(path);
    EXPECT_NE(source, nullptr) << path;
    engine::GameObject* made = source != nullptr ? World.Instantiate(*source, &Level) : nullptr;
    EXPECT_NE(made, nullptr) << path;
    return made != nullptr ? *made : World.CreateObject("missing");
  }

  engine::LogCapture Log;
  engine::World World{{testing_support::ProjectContent(), {}, 1}};
  LevelManager& Manager = World.CreateObject("Level").AddComponent<LevelManager>();
  engine::Transform& Level = Manager.GetTransform();
};

TEST_F(LevelObjectTemplateTest, EveryTemplateBuilds) {
  for (const char* path : {"Templates/Door", "Templates/Lever", "Templates/Bridge", "Templates/PlatformPair",
                           "Templates/Totem", "Templates/TotemBurst", "Templates/Pickup"}) {
    Make(path);
  }
  // Two frames let the components start, so errors from starting count as well as those from
  // building. Lines of other levels do not fail the test.
  World.StepFrames(2);
  for (const engine::LogLine& line : Log.Lines()) EXPECT_NE(line.Level, engine::LogLevel::Error) << line.Text;
}

TEST_F(LevelObjectTemplateTest, ADoorFromItsTemplateOpensThroughTheRegistry) {
  engine::GameObject& made = Make("Templates/Door");
  auto& door = *made.GetComponent<ActionableBehavior>();
  EXPECT_EQ(door.Type, Kind::Door);
  EXPECT_EQ(made.Layer(), 15) << "taps on actionables go to their position";
  door.ChildGridpoints = {{1, 0, 0}};
  std::vector<std::unique_ptr<GridPoint>> points;
  points.push_back(GridPoint::CreateGridPoint<GridWalkable>(GridPoint::PointTypeName::walkable, {1, 0, 0}));
  // The point starts disabled, so finding it enabled later proves that the door did it. It must be
  // changed here, as the next line hands ownership to the manager.
  points.back()->Enabled = false;
  Manager.LoadPointsNow(std::move(points));
  World.StepFrames(2);

  // The manager finds the door by bit and kind, so this works only after the frames above have
  // registered it. State and grid point change within the call; the animation needs the 150
  // frames, 2.5 seconds at 60 a second.
  Manager.EnableActionable(ID::ID_0, Kind::Door);
  EXPECT_TRUE(door.State);
  EXPECT_TRUE(Manager.LevelDictionary.at({1, 0, 0})->Enabled);
  World.StepFrames(150);
  EXPECT_TRUE(made.GetComponent<engine::Animator>()->IsInState("Open"));
}

TEST_F(LevelObjectTemplateTest, APlatformPairFromItsTemplateCarriesItsPartAcross) {
  engine::GameObject& pair = Make("Templates/PlatformPair");
  auto* a = pair.GetTransform().Find("PlatformA")->Owner().GetComponent<ActionableBehavior>();
  auto* b = pair.GetTransform().Find("PlatformB")->Owner().GetComponent<ActionableBehavior>();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->LinkedActionable, b);
  EXPECT_EQ(b->LinkedActionable, a);
  World.StepFrames(1);

  // Looked up under A before the switch and kept by reference, so the check does not depend on
  // where the part hangs afterwards.
  engine::Transform& part = *pair.GetTransform().Find("PlatformA/MovingPart");
  a->TryToActivate(nullptr);
  // The two extra frames make up for the cast, which drops any part of a frame, and leave a little
  // room for the move to begin.
  World.StepFrames(static_cast<int>((ActionableBehavior::EmptyPause + ActionableBehavior::PlatformMoveTime) * 60) + 2);
  EXPECT_TRUE(engine_test::Near(part.Position(), b->GetTransform().Position()));
}

// An owned totem could be touched but not collected, so the template must leave Owned false.
TEST_F(LevelObjectTemplateTest, TheTotemWaitsToBeCollected) {
  engine::GameObject& totem = Make("Templates/Totem");
  EXPECT_TRUE(totem.CompareTag("Collectible"));
  const auto* trophy = totem.GetComponent<Collectible>();
  ASSERT_NE(trophy, nullptr);
  EXPECT_FALSE(trophy->collectible.Owned);
  EXPECT_NE(trophy->PickupParticles, nullptr);
}

// Gates and bridges move with a sound of their own: the template's sound source plays its clip.
class SwitchedSoundTest : public LevelObjectTemplateTest, public testing::WithParamInterface<const char*> {};

TEST_P(SwitchedSoundTest, SwitchingPlaysItsOwnClip) {
  engine::GameObject& made = Make((std::string("Templates/") + GetParam()).c_str());
  auto* source = made.GetComponent<engine::AudioSource>();
  ASSERT_NE(source, nullptr);
  ASSERT_NE(source->Clip, nullptr) << "the clip loads";
  // A source that played on its own would log the same line and satisfy the check without any
  // switch.
  EXPECT_FALSE(source->PlayOnAwake);
  World.StepFrames(2);

  made.GetComponent<ActionableBehavior>()->TryToActivate(nullptr);
  // Three seconds outlast the longer of the two delays, 2.2 for the door against 0.5 for the
  // bridge.
  World.StepFrames(3 * 60);
  EXPECT_TRUE(Log.Contains("[Audio] Play: " + source->Clip->Name())) << source->Clip->Name();
}

INSTANTIATE_TEST_SUITE_P(Templates, SwitchedSoundTest, testing::Values("Door", "Bridge"));

TEST_F(LevelObjectTemplateTest, APickupHasAGemToBobAndASparkleThatWaitsForTheCatch) {
  engine::GameObject& pickup = Make("Templates/Pickup");
  EXPECT_TRUE(pickup.CompareTag("Pickup"));
  EXPECT_NE(pickup.GetComponent<PickupGlow>(), nullptr);
  // The glow component's own constants are used for the lookup, so a child renamed in the template
  // is caught here.
  EXPECT_NE(pickup.GetTransform().Find(PickupGlow::GemName), nullptr);
  engine::Transform* sparkle = pickup.GetTransform().Find(PickupGlow::SparkleName);
  ASSERT_NE(sparkle, nullptr);
  auto* burst = sparkle->Owner().GetComponent<engine::ParticleSystem>();
  ASSERT_NE(burst, nullptr);
  World.StepFrames(2);
  EXPECT_FALSE(burst->IsPlaying());
  EXPECT_FALSE(burst->Looping);
}

}  // namespace
}  // namespace padvinder
