// The characters' animation controllers in the content: each has the parameters its bridge
// drives, and its states name only behaviours the agents register.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "agents/agent_components.h"
#include "platform/animator.h"
#include "platform/animator_controller.h"
#include "platform/resources.h"
#include "platform/state_machine_behaviour_registry.h"
#include "support/world_fixture.h"

namespace padvinder::agents_test {
namespace {

// Loads the animation controllers of the avatars, the enemy and the drone from the project's
// content, looks up the expected parameter names in them, then sets them on an Animator and
// searches the log for state behaviours nobody registered. One parameterised test runs once per
// asset case. Both avatars share this list, so a name added here is demanded of both controllers.
const std::vector<std::string> AvatarParameters{"WalkBlend",  "Lever_Push", "Lever_Pull", "Teleport", "StopTeleport",
                                                "StopLever",  "Boost",      "Boost_Loop", "Jump",     "Jump_Loop",
                                                "Death_Face", "Spawn",      "ReSpawn",    "Collect"};

struct AssetCase {
  const char* Name;
  const char* Path;
  std::vector<std::string> Parameters;
};

class ControllerAssetTest : public testing_support::WorldFixture, public testing::WithParamInterface<AssetCase> {};

TEST_P(ControllerAssetTest, HasTheNamesItsBridgeUses) {
  const AssetCase& c = GetParam();
  engine::Resources content(testing_support::ProjectContent());
  std::string error;
  const auto controller = engine::AnimatorController::Load(content, c.Path, &error);
  // Asserted, not expected: the next lines use the pointer, and the loader's error text says why
  // it is null.
  ASSERT_NE(controller, nullptr) << error;
  // A found parameter has an index of zero or more; expecting instead of asserting reports all
  // missing names in one run.
  for (const std::string& name : c.Parameters) EXPECT_GE(controller->FindParameter(name), 0) << name;

  // The registry is filled before the controller is set, or the agents' own behaviours could be
  // logged as unknown.
  RegisterAgentBehaviours(World().Service<engine::StateMachineBehaviourRegistry>());
  World().CreateObject("Character").AddComponent<engine::Animator>().SetController(controller);
  EXPECT_FALSE(Log.Contains("unknown state behaviour")) << testing::PrintToString(Log.Texts());
}

INSTANTIATE_TEST_SUITE_P(
    Assets, ControllerAssetTest,
    testing::Values(AssetCase{"Boy", "Animators/PlayerBoy", AvatarParameters},
                    AssetCase{"Girl", "Animators/PlayerGirl", AvatarParameters},
                    AssetCase{"Enemy",
                              "Animators/Enemy",
                              {"WalkBlend", "Kill_Face", "WakeUp", "LostTracks", "Chase", "Reset", "SeePlayer"}},
                    AssetCase{"Drone", "Animators/Drone", {"EyeParameter", "Positive", "Negative"}}),
    [](const testing::TestParamInfo<AssetCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace padvinder::agents_test
