#include "agent_fixture.h"

#include "agents/agent_components.h"
#include "platform/animator_controller.h"
#include "platform/resources.h"
#include "platform/state_machine_behaviour_registry.h"
#include "platform/world.h"

namespace padvinder::agents_test {

AgentFixture::AgentFixture() {
  RegisterAgentBehaviours(World().Service<engine::StateMachineBehaviourRegistry>());
  Root = World().Find("Level");
  Control = &World().CreateObject("GameController").AddComponent<FakeLevelControl>();
}

// INSTANCE is static and outlives the fixture, so it is emptied here and the next test does not
// start with this one's control.
AgentFixture::~AgentFixture() { LevelControl::INSTANCE = {}; }

PlayerAgent& AgentFixture::MakeAvatar(Vector3 position, Capabilities capabilities) {
  engine::Resources content(testing_support::ProjectContent());
  std::string error;
  const auto controller = engine::AnimatorController::Load(content, "Animators/PlayerBoy", &error);
  EXPECT_NE(controller, nullptr) << error;

  engine::GameObject& avatar = World().CreateObject("Player", &Root->GetTransform());
  // Built inactive, so that every component exists when the first one wakes, as in a scene.
  avatar.SetActive(false);
  avatar.SetTag("Player");
  avatar.GetTransform().SetLocalPosition(position);
  World().CreateObject("Effects", &avatar.GetTransform());
  World().CreateObject("Model", &avatar.GetTransform());
  AvatarAnimator = &avatar.AddComponent<engine::Animator>();
  AvatarAnimator->SetController(controller);
  avatar.AddComponent<engine::AudioSource>().PlayOnAwake = false;
  Sounds = &avatar.AddComponent<FakeSounds>();
  Camera = &avatar.AddComponent<FakeCamera>();
  Anim = &avatar.AddComponent<PlayerAnimationController>();
  Avatar = &avatar.AddComponent<PlayerAgent>();
  Avatar->Parameters.CapabilitiesMask = capabilities;
  // Runs with every component in place but none awake yet, so it can change values that are read
  // on waking. It also comes after the capabilities, and so can override them.
  if (BeforeWaking) BeforeWaking(*Avatar);
  avatar.SetActive(true);
  return *Avatar;
}

// Sets both the animator and the agent to idle, since they hold their states separately. The frame
// lets the change take effect, and the log is cleared last so that a test sees just its own
// messages.
void AgentFixture::Ready() {
  AvatarAnimator->Play("Idle");
  Avatar->SetActionState(State::Idle);
  Step();
  Log.Clear();
}

ActionableBehavior& AgentFixture::AddActionable(const std::string& name, ActionableType type, ID id, Vector3 position,
                                                std::vector<Vector3> childGridpoints) {
  engine::GameObject& object = World().CreateObject(name, &Root->GetTransform());
  object.GetTransform().SetLocalPosition(position);
  auto& actionable = object.AddComponent<ActionableBehavior>();
  actionable.IdMask = id;
  actionable.Type = type;
  actionable.Position = position;
  actionable.ChildGridpoints = std::move(childGridpoints);
  return actionable;
}

std::pair<ActionableBehavior*, ActionableBehavior*> AgentFixture::AddPlatform(ID id, Vector3 from, Vector3 to) {
  ActionableBehavior& carrier = AddActionable("Platform", ActionableType::Platform, id, from, {from});
  ActionableBehavior& other = AddActionable("PlatformEnd", ActionableType::Platform, id, to, {to});
  carrier.DefaultState = true;
  carrier.LinkedActionable = &other;
  other.LinkedActionable = &carrier;
  World().CreateObject("MovingPart", &carrier.GetTransform());
  return {&carrier, &other};
}

bool AgentFixture::StepUntil(const std::function<bool()>& done, double seconds) {
  const double until = Now() + seconds;
  while (!done()) {
    // Checked after the condition and before the step: a condition met by the last frame still
    // counts, and the wait can overrun by up to one frame.
    if (Now() >= until) return false;
    Step();
  }
  return true;
}

std::vector<State> AgentFixture::StatesFor(double seconds) {
  // The state at the time of the call comes first, even if it ends on the next frame.
  std::vector<State> states{Avatar->ActionState()};
  const double until = Now() + seconds;
  while (Now() < until) {
    Step();
    if (Avatar->ActionState() != states.back()) states.push_back(Avatar->ActionState());
  }
  return states;
}

Vector3 AgentFixture::AvatarAt() const { return Avatar->GetTransform().LocalPosition(); }

// The lookup throws if the grid has no point at exactly this position.
GridPoint& AgentFixture::PointAt(Vector3 position) const { return *Manager->LevelDictionary.at(position); }

}  // namespace padvinder::agents_test
