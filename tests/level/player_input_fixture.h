/*
 * Sets up a complete input scene in the fixture's constructor, so a test can tap at world
 * positions at once and watch the avatar, the markers and the camera rig. The order matters:
 * content files come before the world that reads them, component registration before the avatar's
 * template, and the rig before the controller and input that point to it. `TapAt()` turns a world
 * position into a screen tap through the overhead camera. The controller stays inactive, so its
 * two static `INSTANCE` pointers are set by hand and cleared by the destructor.
 */
#pragma once
// A level scene with the avatar from the project's template standing on a row of ground tiles,
// a camera looking straight down on them, the camera rig the game controller wires, and the
// game controller itself (built, never woken: only what the input reads of it is set).

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "agents/agent_components.h"
#include "agents/agent_sounds.h"
#include "agents/player_agent.h"
#include "grid/grid_builder.h"
#include "grid/level_manager.h"
#include "grid/nav_manager.h"
#include "level/game_controller.h"
#include "level/player_input.h"
#include "level/player_sound_effect.h"
#include "platform/animator.h"
#include "platform/audio_source.h"
#include "platform/box_collider.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/parent_constraint.h"
#include "platform/particle_system.h"
#include "platform/position_constraint.h"
#include "platform/scripted_input.h"
#include "platform/spring_joint.h"
#include "platform/state_machine_behaviour_registry.h"
#include "platform/world.h"
#include "support/world_fixture.h"

namespace padvinder::level_test {

using engine::Vector2;
using engine::Vector3;
using Mode = CameraModeControl::CameraMode;
using State = Agent::AgentActionState;

// Counts the drone's idle chirps.
class ChirpCounter final : public AgentSounds {
 public:
  int Chirps = 0;

  void PlayTeleportDeparture() override {}
  void PlayTeleportArrival() override {}
  void PlayJump() override {}
  void PlayBoost() override {}
  void PlayIdle() override { ++Chirps; }
  [[nodiscard]] engine::AudioSource* Source() const override { return nullptr; }
};

// The world's input played from a script.
inline engine::ScriptedInput& ScriptInput(engine::World& world) {
  // The input service owns the script; the returned reference is valid only as long as the service
  // keeps it as its source.
  return world.Service<engine::Input>().SetSource(std::make_unique<engine::ScriptedInput>());
}

class PlayerInputFixture : public testing_support::WorldFixture {
 protected:
  static constexpr const char* Scene = "01_Orion_02";
  // Tiles stand at x = 0 to 4, which puts the camera at x = 2 above the middle one.
  static constexpr int Tiles = 5;

  // A derived fixture chooses the avatar by its template path; the files of both avatars are
  // written in either case.
  explicit PlayerInputFixture(const char* avatarTemplate = "Templates/PlayerBoy") {
    for (const char* file : {"Templates/PlayerBoy.json", "Templates/PlayerGirl.json", "Templates/TapMarker.json",
                             "Animators/PlayerBoy.json", "Animators/PlayerGirl.json"}) {
      Content().Write(file, ProjectFile(file));
    }
    for (const char* clip : {"TeleportDeparture", "TeleportArrival", "Jump", "Boost", "Collectible_pick", "Collect_orb",
                             "Footstep_01", "Footstep_02", "Footstep_03", "Tap/Tap", "Tap/No"}) {
      const std::string file = std::string("Sounds/") + clip + ".ogg";
      Content().Write(file, ProjectFile(file));
    }
    Content().Write("build.json", std::string(R"({"scenes": [")") + Scene + "\"]}");
    Content().Write(std::string("Scenes/") + Scene + ".json", R"({"objects": []})");
    // The new world comes after the files are written, because the scene is loaded from them right
    // away.
    ResetWorld();
    World().LoadScene(Scene);
    Step();
    Register();

    Level = &World().CreateObject("Level");
    Manager = &Level->AddComponent<LevelManager>();
    Level->AddComponent<NavManager>();
    Grid.Line(Vector3(0, 0, 0), Tiles);
    // The tiles' grid points are loaded directly, so the avatar has a grid before it is created.
    Manager->LoadPointsNow(Grid.Take());
    // Each box is 1 wide with its center 0.1 below the tile, so the tops lie at y = 0 and the row
    // covers x from -0.5 to 4.5 without gaps.
    for (int i = 0; i < Tiles; ++i) AddBox("Tile", PlayerInput::GroundLayer, Vector3(static_cast<float>(i), 0, 0));

    BuildRig();
    engine::GameObject& controller = World().CreateObject("GameController");
    // Must come before the component is added: on an inactive object the controller does not wake
    // and start running a level.
    controller.SetActive(false);
    Controller = &controller.AddComponent<GameController>();
    // Normally set by a waking controller; here both statics are filled by hand, so code that
    // looks up either one finds this controller.
    GameController::INSTANCE = Controller;
    LevelControl::INSTANCE = Controller;
    Controller->Playing = true;
    Controller->SpringJointCamera = Spring;
    Controller->MainCameraTransform = &Camera->GetTransform();

    engine::GameObject* avatar =
        World().Instantiate(*World().Resources().LoadTemplate(avatarTemplate), &Level->GetTransform());
    // Throws because a constructor cannot use the `ASSERT` macros, which return from the function.
    // Going on would dereference null below; the log texts tell why the template failed.
    if (avatar == nullptr) throw std::runtime_error(testing::PrintToString(Log.Texts()));
    Avatar = avatar->GetComponent<PlayerAgent>();
    Input = avatar->GetComponent<PlayerInput>();
    // The rig is handed over before the first step, so the input has it when it starts.
    Input->CameraTarget = CameraTarget;
    Input->CameraFollower = CameraFollower;
    // From here on the camera target follows the avatar's locator, at full weight.
    Target().AddSource({&Input->CameraLocator->GetTransform(), 1});
    Script = &ScriptInput(World());
    Step();
    // Animator and action state are both put to idle, so each test starts from an avatar that is
    // ready to take a tap.
    avatar->GetComponent<engine::Animator>()->Play("Idle");
    Avatar->SetActionState(State::Idle);
    Step();
    // Building the level is quiet.
    for (const engine::LogLine& line : Log.Lines()) {
      // A non-fatal failure, so every warning or error from the setup is listed, not just the
      // first.
      if (line.Level != engine::LogLevel::Info) ADD_FAILURE() << line.Text;
    }
    // Tests then find only the lines they caused themselves.
    Log.Clear();
  }

  // Runs before the base destructor, so the statics no longer point to the controller when the
  // world goes.
  ~PlayerInputFixture() override {
    GameController::INSTANCE = {};
    LevelControl::INSTANCE = {};
  }

  // A file that cannot be opened gives an empty string and no error here.
  static std::string ProjectFile(const std::string& relative) {
    std::ifstream in(testing_support::ProjectContent() / relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Needed for each new world: the templates name their components, and the animators their
  // behaviours, by these registered names.
  void Register() {
    RegisterAgentComponents(World().Components());
    RegisterAgentBehaviours(World().Service<engine::StateMachineBehaviourRegistry>());
    World().Components().Register<PlayerInput>("PlayerInput");
    World().Components().Register<PlayerSoundEffect>("PlayerSoundEffect");
  }

  // A camera 10 units above the row looking straight down (screen up is +z); its parent
  // constraint is off, so it stays there until something turns the rig on.
  void BuildRig() {
    CameraTarget = &World().CreateObject("CameraTarget");
    CameraTarget->GetTransform().SetPosition({2, 4, -6});
    // The constraint moves the target along y only, to 3 units above its source; x and z are left
    // to others.
    CameraTarget->AddComponent<engine::PositionConstraint>().TranslationAxis = engine::Axis::Y;
    Target().TranslationOffset = {0, 3, 0};
    Spring = &CameraTarget->AddComponent<engine::SpringJoint>();
    CameraFollower = &World().CreateObject("CameraFollower");
    engine::GameObject& camera = World().CreateObject("Main Camera");
    camera.SetTag(engine::Camera::MainCameraTag);
    camera.GetTransform().SetPosition({2, 10, 0});
    // A turn of 90 degrees about x points the view straight down.
    camera.GetTransform().SetEulerAngles({90, 0, 0});
    Camera = &camera.AddComponent<engine::Camera>();
    CameraParent = &camera.AddComponent<engine::ParentConstraint>();
    // Follower and target count equally, so once the constraint is on the camera is placed by
    // both.
    CameraParent->SetSources({{&CameraTarget->GetTransform(), 1}, {&CameraFollower->GetTransform(), 1}});
    CameraParent->SetEnabled(false);
  }

  // The position is local to the level object. By default the box hangs below it, from y = -0.2 to
  // 0, so the position given is on its top face.
  engine::GameObject& AddBox(const std::string& name, int layer, Vector3 levelPosition, Vector3 size = {1, 0.2f, 1},
                             Vector3 center = {0, -0.1f, 0}) {
    engine::GameObject& box = World().CreateObject(name, &Level->GetTransform());
    box.SetLayer(layer);
    box.GetTransform().SetLocalPosition(levelPosition);
    auto& collider = box.AddComponent<engine::BoxCollider>();
    collider.Size = size;
    collider.Center = center;
    return box;
  }

  [[nodiscard]] engine::PositionConstraint& Target() const {
    return *CameraTarget->GetComponent<engine::PositionConstraint>();
  }
  // Drops the depth and keeps the pixel position, which is what a tap needs.
  [[nodiscard]] Vector2 ScreenOf(Vector3 world) const {
    const Vector3 screen = Camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
  }
  [[nodiscard]] Vector3 AvatarAt() const { return Avatar->GetTransform().LocalPosition(); }
  // The tap markers standing in the level.
  [[nodiscard]] std::vector<engine::GameObject*> Markers() const {
    std::vector<engine::GameObject*> found;
    for (const auto& child : Level->Children()) {
      // Destruction is deferred, so a marker on its way out can still be a child; it is not
      // counted.
      if (child->Name().starts_with("TapMarker") && !child->DestroyPending()) found.push_back(child.get());
    }
    return found;
  }
  // The marker's click (its own source) and its "no" (its child "No") are sounding.
  static bool Clicks(const engine::GameObject& marker) { return Sounding(marker); }
  // A marker without a "No" child counts as silent.
  static bool SaysNo(const engine::GameObject& marker) {
    const engine::Transform* no = marker.GetTransform().Find("No");
    return no != nullptr && Sounding(no->Owner());
  }
  static bool Sounding(const engine::GameObject& object) {
    const auto* source = object.GetComponent<engine::AudioSource>();
    return source != nullptr && source->IsPlaying();
  }
  void TapAt(Vector3 world) {
    Script->Tap(ScreenOf(world));
    // Three frames let the scripted tap pass through the input before a test looks at the result.
    Step(3);
  }
  // The condition is checked before each step and once after the last, so one that already holds
  // costs no frame. With time for two frames it is checked three times.
  bool StepUntil(const std::function<bool()>& done, double seconds) {
    for (int frames = static_cast<int>(seconds / engine::World::HeadlessStep); !done(); --frames) {
      if (frames <= 0) return false;
      Step();
    }
    return true;
  }

  grid_test::GridBuilder Grid;
  // These pointers lead to objects owned by the world and are valid only until it is reset.
  engine::GameObject* Level = nullptr;
  LevelManager* Manager = nullptr;
  GameController* Controller = nullptr;
  PlayerAgent* Avatar = nullptr;
  PlayerInput* Input = nullptr;
  engine::Camera* Camera = nullptr;
  engine::ParentConstraint* CameraParent = nullptr;
  engine::GameObject* CameraTarget = nullptr;
  engine::GameObject* CameraFollower = nullptr;
  engine::SpringJoint* Spring = nullptr;
  engine::ScriptedInput* Script = nullptr;
};

}  // namespace padvinder::level_test
