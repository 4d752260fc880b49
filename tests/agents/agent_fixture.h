#pragma once
// A level root with a grid built in code and the avatar on it, driven by the avatar's own
// animation controller from the project's content, with stand-ins for the game controller and
// for the avatar's sound and camera components.

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "agents/agent_fields.h"
#include "agents/agent_level_control.h"
#include "agents/camera_mode_control.h"
#include "agents/end_cinematic_control.h"
#include "agents/player_agent.h"
#include "agents/player_animation_controller.h"
#include "grid/nav_fixture.h"
#include "level_objects/actionable_behavior.h"
#include "platform/animator.h"
#include "platform/audio_source.h"
#include "support/case_name.h"
#include "support/recording_fakes.h"

namespace padvinder {

// Action states by name in the tests' messages.
inline void PrintTo(Agent::AgentActionState state, std::ostream* os) { *os << EnumName(state); }

}  // namespace padvinder

namespace padvinder::agents_test {

using engine::Vector3;
using State = Agent::AgentActionState;
using Capabilities = Agent::Capabilities;
using ID = ActionableIds::ID;
using ActionableType = ActionableIds::ActionableType;

inline constexpr double Frame = engine::World::HeadlessStep;

inline constexpr Capabilities Everything =
    Capabilities::Move | Capabilities::Jump | Capabilities::Boost | Capabilities::Teleport | Capabilities::Trigger;

using testing_support::CaseName;
using testing_support::RecordingIndicator;
using testing_support::RecordingLevelControl;
using testing_support::RecordingSounds;

class FakeCamera final : public CameraModeControl {
 public:
  std::vector<CameraMode> Modes;

  void SetCameraMode(CameraMode mode) override { Modes.push_back(mode); }
};

class FakeEndCinematic final : public EndCinematicControl {
 public:
  int Inits = 0;
  void Init() override { ++Inits; }

 protected:
  void Awake() override { INSTANCE = this; }
};

class AgentFixture : public grid_test::NavFixture {
 protected:
  AgentFixture();
  ~AgentFixture() override;

  // The avatar at `position` under the level root, with its animator, sounds and camera stand-ins.
  // It starts in Spawn; Ready() makes it stand idle.
  PlayerAgent& MakeAvatar(Vector3 position, Capabilities capabilities = Everything);
  void Ready();
  // An actionable under the level root; it registers with the level manager at its first frame.
  ActionableBehavior& AddActionable(const std::string& name, ActionableType type, ID id, Vector3 position,
                                    std::vector<Vector3> childGridpoints = {});
  // A platform pair: the half carrying the moving part at `from` (on), the other at `to`, each
  // governing the grid point beneath it.
  std::pair<ActionableBehavior*, ActionableBehavior*> AddPlatform(ID id, Vector3 from, Vector3 to);

  // Steps one frame at a time until `done` holds or `seconds` have passed; whether it held.
  bool StepUntil(const std::function<bool()>& done, double seconds);
  // Steps `seconds`, noting every action state the avatar passes through (each once in a row).
  std::vector<State> StatesFor(double seconds);
  [[nodiscard]] Vector3 AvatarAt() const;
  [[nodiscard]] GridPoint& PointAt(Vector3 position) const;
  [[nodiscard]] double Now() { return World().Time().GameTimeAsDouble(); }

  // Settings for the next avatar, applied before it wakes.
  std::function<void(PlayerAgent&)> BeforeWaking;
  engine::GameObject* Root = nullptr;
  RecordingLevelControl* Control = nullptr;
  PlayerAgent* Avatar = nullptr;
  PlayerAnimationController* Anim = nullptr;
  RecordingSounds* Sounds = nullptr;
  FakeCamera* Camera = nullptr;
  engine::Animator* AvatarAnimator = nullptr;
};

}  // namespace padvinder::agents_test
