// The agents in scene files: their components by name, the parameter records by field, and the
// operations kept only for old callers.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "agents/agent_components.h"
#include "agents/player_agent.h"
#include "agents/player_animation_controller.h"
#include "platform/animator.h"
#include "platform/state_machine_behaviour_registry.h"
#include "support/world_fixture.h"

namespace padvinder::agents_test {
namespace {

using Capabilities = Agent::Capabilities;

// Loads an avatar from scene text and checks what reaches its components, what stops the load and
// which operations throw. The constructor fills the content and the registries, then a test passes
// the text of the parameter record to LoadAvatar and looks the agent up in the world or reads the
// log. BadFieldsTest reuses this path with records that must be refused.
class FieldsTest : public testing_support::WorldFixture {
 protected:
  FieldsTest() {
    std::ifstream in(testing_support::ProjectContent() / "Animators/PlayerBoy.json");
    std::stringstream text;
    text << in.rdbuf();
    // The scene names its controller by path, so the project's own file is copied to the same path
    // in the fixture's content.
    Content().Write("Animators/PlayerBoy.json", text.str());
    // The reset comes before the registrations, because those go into the world that is current
    // when they run.
    ResetWorld();
    engine::RegisterAnimationComponents(World().Components());
    RegisterAgentComponents(World().Components());
    RegisterAgentBehaviours(World().Service<engine::StateMachineBehaviourRegistry>());
  }
  bool LoadAvatar(const std::string& parameters) {
    // The argument is spliced in as raw JSON, so it can be a whole record or, as in the
    // NotAnObject case, a bare 3; it has to be well formed for the scene to parse.
    const auto scene = engine::Json::parse(R"({"objects": [{"name": "Player", "components": [
        {"type": "Animator", "Controller": "Animators/PlayerBoy"},
        {"type": "PlayerAnimationController", "TimeBeforeActionIdle": 5},
        {"type": "PlayerAgent", "Parameters": )" +
                                           parameters + R"(}],
        "children": [{"name": "Effects"}, {"name": "Model"}]}]})");
    return World().LoadSceneObjects(scene, "avatar scene");
  }
};

TEST_F(FieldsTest, AvatarLoadsWithItsParameters) {
  ASSERT_TRUE(LoadAvatar(R"({"MoveSpeed": 3, "CapabilitiesMask": "Move, Jump, Trigger", "Type": "player",
                             "CurveStart": {"easeInOut": [0, 0, 1, 1]}})"))
      << testing::PrintToString(Log.Texts());
  const auto* avatar = World().FindObjectOfType<PlayerAgent>();
  ASSERT_NE(avatar, nullptr);
  EXPECT_FLOAT_EQ(avatar->Parameters.MoveSpeed, 3);
  EXPECT_TRUE(avatar->Can(Capabilities::Jump));
  EXPECT_TRUE(avatar->Can(Capabilities::Trigger));
  // Teleport is absent from the mask's list, so a mask that let everything through would fail
  // here.
  EXPECT_FALSE(avatar->Can(Capabilities::Teleport));
  // A quarter tells the curve from a straight line; at 0.5 both would give 0.5.
  EXPECT_FLOAT_EQ(avatar->Parameters.CurveStart.Evaluate(0.25f),
                  engine::AnimationCurve::EaseInOut(0, 0, 1, 1).Evaluate(0.25f));
  EXPECT_FLOAT_EQ(World().FindObjectOfType<PlayerAnimationController>()->TimeBeforeActionIdle, 5);

  // A copy carries the same parameters.
  const engine::GameObject* copy = World().Instantiate(avatar->GetGameObject());
  ASSERT_NE(copy, nullptr);
  const auto* copied = copy->GetComponent<PlayerAgent>();
  EXPECT_FLOAT_EQ(copied->Parameters.MoveSpeed, 3);
  EXPECT_EQ(copied->Parameters.CapabilitiesMask, avatar->Parameters.CapabilitiesMask);
}

struct BadCase {
  const char* Name;
  const char* Parameters;
  // Looked for as a part of a log line, so the text around it can change.
  const char* Complaint;
};

class BadFieldsTest : public FieldsTest, public testing::WithParamInterface<BadCase> {};

TEST_P(BadFieldsTest, SceneDoesNotLoad) {
  const BadCase& c = GetParam();
  EXPECT_FALSE(LoadAvatar(c.Parameters));
  // A refused record leaves no agent behind, not even one with the remaining fields set.
  EXPECT_EQ(World().FindObjectOfType<PlayerAgent>(), nullptr);
  const auto texts = Log.Texts();
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const std::string& t) {
    return t.find(c.Complaint) != std::string::npos;
  })) << testing::PrintToString(texts);
}

INSTANTIATE_TEST_SUITE_P(Fields, BadFieldsTest,
                         testing::Values(BadCase{"MisspelledField", R"({"MoveSped": 3})", "unknown field 'MoveSped'"},
                                         BadCase{"UnknownCapability", R"({"CapabilitiesMask": "Move, Fly"})",
                                                 "unknown capability"},
                                         BadCase{"NotAnObject", "3", "expected an object of fields"},
                                         BadCase{"MisspelledParticle", R"({"Particles": {"WalkParticles": null}})",
                                                 "unknown field 'WalkParticles'"}),
                         [](const testing::TestParamInfo<BadCase>& info) { return std::string(info.param.Name); });

TEST_F(FieldsTest, OperationsKeptForOldCallersFail) {
  // An empty record is accepted, so no field is required.
  ASSERT_TRUE(LoadAvatar("{}"));
  auto* avatar = World().FindObjectOfType<PlayerAgent>();
  for (const auto& call :
       std::vector<std::function<void()>>{[&] { avatar->DoAction(ActionableIds::ID::ID_0); },
                                          [&] { avatar->EndOfAction(); }, [&] { avatar->WaitDuringAction(); }}) {
    try {
      call();
      // Reached only when the call returned normally; the loop then goes on to the next call.
      ADD_FAILURE() << "did not fail";
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), "Deprecated");
    }
  }
}

}  // namespace
}  // namespace padvinder::agents_test
