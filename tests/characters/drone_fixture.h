#pragma once
// A level root (away from the world origin, so that grid and world positions differ) with a
// line of walkable points, a stand-in game controller that owns the level's help as the real one
// does, the avatar, and the drone with stand-ins for its sound and indicator components.

#include <functional>
#include <string>
#include <vector>

#include "agents/agent_fixture.h"
#include "agents/drone_animation_controller.h"
#include "agents/indicator_control.h"
#include "characters/character_level_control.h"
#include "characters/drone_agent.h"
#include "characters/drone_ai.h"
#include "characters/level_help.h"
#include "grid/nav_fixture.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/world.h"

namespace padvinder::drone_test {

using agents_test::FakeEndCinematic;
using engine::Vector3;
using testing_support::RecordingIndicator;
using testing_support::RecordingSounds;
using ID = ActionableIds::ID;
using State = Agent::AgentActionState;
using Style = DroneAI::DroneMoveStyle;

inline constexpr Vector3 RootAt{10, 0, 5};
// The drone's normal speed: a flight of 10 units lasts 1 / DroneSpeed seconds.
inline constexpr float DroneSpeed = 2;
inline constexpr double Flight = 1.0 / DroneSpeed;
inline constexpr double AfterFlight = Flight + 0.1;

// The game controller as the characters see it: its help operations go to its LevelHelp.
class FakeController final : public CharacterLevelControl {
 public:
  LevelHelp Help;
  std::string Level = "01_Orion_03";
  int ProgressChecks = 0;
  // How often a step newly completed (the real controller zeroes its help timer then).
  int Progressed = 0;

  [[nodiscard]] const std::string& CurrentLevel() const override { return Level; }
  void RefreshHelpSteps(ID id, bool state) override { Progressed += Help.RefreshHelpSteps(id, state) ? 1 : 0; }
  [[nodiscard]] bool CheckHelp(ID id) const override { return Help.CheckHelp(id); }
  void CheckPlayerProgress() override {
    ++ProgressChecks;
    Help.CheckPlayerProgress();
  }
  void SaveCheckpoint(Vector3 /*checkpointPos*/) override {}
  void SetCameraFocus(Vector3 /*position*/, Vector3 /*rotation*/, engine::Collider& /*collider*/) override {}
  void EndLevel() override {}

 protected:
  void Awake() override {
    INSTANCE = this;
    Playing = true;
  }
};

// The drone's sound component: its chirp asks the controller for the player's progress first.
class ProgressAskingSounds final : public RecordingSounds {
 public:
  void PlayIdle() override {
    if (CharacterLevelControl* control = CharacterLevelControl::Current()) control->CheckPlayerProgress();
    RecordingSounds::PlayIdle();
  }
};

class DroneFixture : public grid_test::NavFixture {
 protected:
  DroneFixture() {
    Root = World().Find("Level");
    Root->GetTransform().SetPosition(RootAt);
    Control = &World().CreateObject("GameController").AddComponent<FakeController>();
  }
  ~DroneFixture() override { LevelControl::INSTANCE = {}; }

  // Points (0..count-1, 0, 0), each linked both ways to the next, loaded into the level.
  void LoadLine(int count) {
    Grid.Line(Vector3(0, 0, 0), count);
    Load();
  }

  // The avatar at `position`, standing idle and known to the controller.
  PlayerAgent& MakeAvatar(Vector3 position) {
    engine::GameObject& avatar = World().CreateObject("Player", &Root->GetTransform());
    avatar.SetActive(false);
    avatar.GetTransform().SetLocalPosition(position);
    World().CreateObject("Effects", &avatar.GetTransform());
    World().CreateObject("Model", &avatar.GetTransform());
    avatar.AddComponent<RecordingSounds>();
    Avatar = &avatar.AddComponent<PlayerAgent>();
    Avatar->Parameters.CapabilitiesMask = agents_test::Everything;
    avatar.SetActive(true);
    Avatar->SetActionState(State::Idle);
    Control->Player = &avatar;
    return *Avatar;
  }

  // The drone at `position` in `style`, set up as it would be by the time its first frame ran.
  DroneAgent& MakeDrone(Vector3 position, Style style = Style::Spawn) {
    engine::GameObject& drone = World().CreateObject("Drone", &Root->GetTransform());
    drone.SetActive(false);
    drone.GetTransform().SetLocalPosition(position);
    World().CreateObject("Body", &drone.GetTransform());
    DroneAnim = &drone.AddComponent<DroneAnimationController>();
    DroneSounds = &drone.AddComponent<ProgressAskingSounds>();
    Indicator = &drone.AddComponent<RecordingIndicator>();
    Drone = &drone.AddComponent<DroneAgent>();
    Drone->Parameters.Type = Agent::AgentType::drone;
    Drone->Parameters.MoveSpeed = DroneSpeed;
    AI = &drone.AddComponent<DroneAI>();
    AI->MoveStyle = style;
    if (BeforeWaking) BeforeWaking(*AI);
    drone.SetActive(true);
    if (AfterWaking) AfterWaking(*Drone);
    Step();
    Log.Clear();
    return *Drone;
  }

  [[nodiscard]] Vector3 DroneAt() const { return Drone->GetTransform().LocalPosition(); }
  [[nodiscard]] double Now() { return World().Time().GameTimeAsDouble(); }
  // Steps one frame at a time until `done` holds or `seconds` have passed; whether it held.
  bool StepUntil(const std::function<bool()>& done, double seconds) {
    const double until = Now() + seconds;
    while (!done()) {
      if (Now() >= until) return false;
      Step();
    }
    return true;
  }

  std::function<void(DroneAI&)> BeforeWaking;
  // What happens to the drone between its creation and its first frame.
  std::function<void(DroneAgent&)> AfterWaking;
  engine::GameObject* Root = nullptr;
  FakeController* Control = nullptr;
  PlayerAgent* Avatar = nullptr;
  DroneAgent* Drone = nullptr;
  DroneAI* AI = nullptr;
  DroneAnimationController* DroneAnim = nullptr;
  ProgressAskingSounds* DroneSounds = nullptr;
  RecordingIndicator* Indicator = nullptr;
};

}  // namespace padvinder::drone_test
