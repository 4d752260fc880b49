// One frame of a level with the avatar walking to ever new targets past eight enemies of the
// game's template (guards, patrollers and sleepers, each looking for the avatar every frame) and
// three light casters casting their beams. Run with 0 and with 8 enemies: the difference is the
// enemies' cost. Goal: under 30 us a frame for the eight.

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "agents/agent_components.h"
#include "agents/player_agent.h"
#include "agents/player_animation_controller.h"
#include "characters/character_level_control.h"
#include "characters/enemy_agent.h"
#include "characters/enemy_ai.h"
#include "grid/grid_walkable.h"
#include "grid/level_manager.h"
#include "grid/nav_manager.h"
#include "level/enemy_sound_effect.h"
#include "level_objects/level_object_components.h"
#include "level_objects/ray_caster.h"
#include "platform/animator.h"
#include "platform/animator_controller.h"
#include "platform/audio_source.h"
#include "platform/capsule_collider.h"
#include "platform/component_registry.h"
#include "platform/log.h"
#include "platform/object_template.h"
#include "platform/state_machine_behaviour_registry.h"
#include "platform/world.h"

namespace {

using engine::Vector3;
using padvinder::Agent;
using padvinder::EnemyAI;
using padvinder::GridPoint;
using Behaviour = EnemyAI::EnemyBehaviours;

// Measures the same level with and without enemies, so that the difference between the two runs is
// what the enemies cost. Level registers the component types, creates the control object, and then
// builds the grid, the avatar, the enemies and the light casters. From there Drive and World::Step
// alternate: Drive reads the behaviours the last step left behind, puts everyone back if an enemy
// has caught the avatar, and sends an idle avatar to a new target. That reset keeps the load going
// for however many iterations the benchmark asks for.
constexpr int Size = 16;

// The running level as the enemies see it.
class Control final : public padvinder::CharacterLevelControl {
 public:
  // Hands out a reference, so the name is held in a member that lives as long as the control.
  [[nodiscard]] const std::string& CurrentLevel() const override { return _level; }
  void RefreshHelpSteps(padvinder::ActionableIds::ID /*id*/, bool /*state*/) override {}
  [[nodiscard]] bool CheckHelp(padvinder::ActionableIds::ID /*id*/) const override { return true; }
  void SaveCheckpoint(Vector3 /*checkpointPos*/) override {}
  void SetCameraFocus(Vector3 /*position*/, Vector3 /*rotation*/, engine::Collider& /*collider*/) override {}
  void EndLevel() override {}
  void CheckPlayerProgress() override {}

 protected:
  // Each benchmark run builds a new world, so the static pointer is set again here and does not
  // keep pointing at the control of the run before. Level creates this object ahead of the grid,
  // avatar and enemies, which can then rely on INSTANCE.
  void Awake() override {
    INSTANCE = this;
    Playing = true;
  }

 private:
  std::string _level = "01_Orion_04";
};

// Indices outside the lattice are fine too: the casters use x = -1, which lies half a unit before
// the first column.
Vector3 At(int x, int z) { return {0.5f * static_cast<float>(x), 0, 0.5f * static_cast<float>(z)}; }

// A square lattice, each point linked to the ones beside it.
std::vector<std::unique_ptr<GridPoint>> MakeGrid() {
  constexpr std::array<std::array<int, 2>, 4> Sides{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
  std::vector<std::unique_ptr<GridPoint>> points;
  // One counter runs over both axes: i = 37 gives x = 2 and z = 5.
  for (int i = 0; i < Size * Size; ++i) {
    const int x = i / Size;
    const int z = i % Size;
    auto point = GridPoint::CreateGridPoint<padvinder::GridWalkable>(GridPoint::PointTypeName::walkable, At(x, z));
    point->NeighbourPosList.emplace();
    for (const auto& [dx, dz] : Sides) {
      // Drops links that would leave the lattice, so point (0, 0) is linked to (1, 0) and (0, 1)
      // alone.
      if (x + dx >= 0 && x + dx < Size && z + dz >= 0 && z + dz < Size) {
        point->NeighbourPosList->push_back(At(x + dx, z + dz));
      }
    }
    points.push_back(std::move(point));
  }
  return points;
}

// Where a caught avatar starts again: out of every enemy's sight.
const Vector3 Checkpoint = At(6, 6);

// X and Z are grid indices for At, not world units. Facing is in degrees about the y axis.
struct Post {
  int X, Z;
  float Facing;
  Behaviour Start;
};

// A run uses the first entries up to its enemy count, so the order decides who takes part in a
// smaller run, and a count above 8 would read past the end.
constexpr std::array<Post, 8> Posts{{{2, 2, 90, Behaviour::Idle},
                                     {13, 2, 0, Behaviour::Patrol},
                                     {2, 13, 180, Behaviour::Sleeping},
                                     {13, 13, 270, Behaviour::Idle},
                                     {7, 4, 0, Behaviour::Patrol},
                                     {4, 8, 90, Behaviour::Idle},
                                     {11, 8, 270, Behaviour::Sleeping},
                                     {8, 11, 180, Behaviour::Patrol}}};

class Level {
 public:
  Level(engine::World& world, int enemies) : _world(world) {
    // Registration comes before the first Instantiate, since a template's components are made
    // through this registry.
    engine::ComponentRegistry& components = world.Components();
    padvinder::RegisterLevelObjectComponents(components);
    padvinder::RegisterAgentComponents(components);
    padvinder::RegisterAgentBehaviours(world.Service<engine::StateMachineBehaviourRegistry>());
    components.Register<padvinder::RayCaster>("RayCaster");
    components.Register<padvinder::EnemyAgent>("EnemyAgent");
    components.Register<EnemyAI>("EnemyAI");
    components.Register<padvinder::EnemySoundEffect>("EnemySoundEffect");

    _control = &world.CreateObject("GameController").AddComponent<Control>();
    engine::GameObject& root = world.CreateObject("Level");
    auto& manager = root.AddComponent<padvinder::LevelManager>();
    root.AddComponent<padvinder::NavManager>();
    manager.LoadPointsNow(MakeGrid());
    // The grid is in already; no level file to wait for.
    manager.StopAllSequences();
    _root = &root.GetTransform();

    MakeAvatar();
    for (int i = 0; i < enemies; ++i) MakeEnemy(Posts[static_cast<std::size_t>(i)]);
    // Three casters along the edges, their beams across the level.
    for (int i = 0; i < 3; ++i) MakeCaster(At(-1, 3 + 5 * i), 90);
    world.StepFrames(2);
    _avatar->SetActionState(Agent::AgentActionState::Idle);
    _avatar->AnimManager()->GetAnimator()->Play("Idle");
  }

  // The avatar walks on; a catch sends everyone back to the start, as a checkpoint restart would.
  void Drive() {
    bool caught = false;
    // One enemy is enough for a restart, and two that catch in the same frame still add a single
    // catch to the count.
    for (EnemyAI* enemy : _enemies) caught = caught || enemy->Behaviours() == Behaviour::CatchPlayer;
    if (caught) {
      for (EnemyAI* enemy : _enemies) enemy->ResetPosition();
      // The move is cancelled before the avatar is put back, so that it does not go on along its
      // old path from the checkpoint. The Idle state set last lets the test below choose a new
      // target in this same call.
      _avatar->CancelMove(true);
      _avatar->GetTransform().SetLocalPosition(Checkpoint);
      _avatar->SetActionState(Agent::AgentActionState::Idle);
      ++_catches;
    }
    if (_avatar->ActionState() == Agent::AgentActionState::Idle) {
      static_cast<void>(_avatar->TryMoveTo(At(_world.Random().Range(0, Size), _world.Random().Range(0, Size))));
    }
  }

  [[nodiscard]] int Seeing() const {
    int seeing = 0;
    for (const EnemyAI* enemy : _enemies) seeing += enemy->SeesPlayer() ? 1 : 0;
    return seeing;
  }
  [[nodiscard]] int Catches() const { return _catches; }

 private:
  // The avatar is put together while inactive and switched on at the end, so its components wake
  // with the collider, capabilities and position already set.
  void MakeAvatar() {
    const auto controller = engine::AnimatorController::Load(_world.Resources(), "Animators/PlayerBoy");
    engine::GameObject& avatar = _world.CreateObject("Player", _root);
    avatar.SetActive(false);
    avatar.SetTag("Player");
    avatar.GetTransform().SetLocalPosition(Checkpoint);
    _world.CreateObject("Effects", &avatar.GetTransform());
    _world.CreateObject("Model", &avatar.GetTransform());
    avatar.AddComponent<engine::Animator>().SetController(controller);
    avatar.AddComponent<padvinder::PlayerAnimationController>();
    auto& body = avatar.AddComponent<engine::CapsuleCollider>();
    body.IsTrigger = true;
    body.Radius = 0.25f;
    body.Height = 1;
    // Half the height, so that the capsule reaches from the ground at y 0 up to y 1 instead of
    // being half sunk.
    body.Center = Vector3(0, 0.5f, 0);
    _avatar = &avatar.AddComponent<padvinder::PlayerAgent>();
    _avatar->Parameters.CapabilitiesMask = Agent::Capabilities::Move;
    avatar.SetActive(true);
    // The constructor calls this before MakeEnemy, so an enemy finds Player filled in when it
    // wakes.
    _control->Player = &avatar;
  }

  // Placed inside a sleeping holder, so that it wakes where it stands, as in a scene.
  void MakeEnemy(const Post& post) {
    engine::GameObject& holder = _world.CreateObject("Enemies", _root);
    holder.SetActive(false);
    engine::GameObject* enemy =
        _world.Instantiate(*_world.Resources().LoadTemplate("Templates/Enemy"), &holder.GetTransform());
    enemy->GetTransform().SetLocalPosition(At(post.X, post.Z));
    enemy->GetTransform().SetLocalEulerAngles(Vector3(0, post.Facing, 0));
    auto* ai = enemy->GetComponent<EnemyAI>();
    ai->StartBehaviour = post.Start;
    // A patroller walks three points along z and back into range of its post: the one at (13, 2)
    // gets the end At(13, 5), which is (6.5, 0, 2.5). The start indices must stay below 13 for the
    // end to lie on the grid.
    ai->EndGridPoint = post.Start == Behaviour::Patrol ? At(post.X, post.Z + 3) : Vector3::zero;
    // Waking the holder comes last, once the behaviour and end point are set, because the enemy
    // starts from those values.
    holder.SetActive(true);
    _enemies.push_back(ai);
  }

  void MakeCaster(Vector3 position, float facing) {
    engine::GameObject* caster = _world.Instantiate(*_world.Resources().LoadTemplate("Templates/LightCaster"), _root);
    caster->GetTransform().SetLocalPosition(position);
    caster->GetTransform().SetLocalEulerAngles(Vector3(0, facing, 0));
  }

  // The pointers below refer to objects in this world, which must therefore outlive the Level.
  engine::World& _world;
  Control* _control = nullptr;
  engine::Transform* _root = nullptr;
  padvinder::PlayerAgent* _avatar = nullptr;
  std::vector<EnemyAI*> _enemies;
  int _catches = 0;
};

void EnemyLevelFrame(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  engine::World world({std::filesystem::path(__FILE__).parent_path().parent_path() / "content", {}, 1});
  Level level(world, static_cast<int>(state.range(0)));
  // These untimed frames let the enemies and beams get going before the measurement.
  for (int i = 0; i < 300; ++i) {
    level.Drive();
    world.Step(engine::World::HeadlessStep);
  }
  double seeing = 0;
  // Catches from the warm-up are subtracted at the end. The counter is the total over all timed
  // frames, not an average like the one for seeing, so it grows with the iterations.
  const int catchesBefore = level.Catches();
  for (auto _ : state) {
    level.Drive();
    world.Step(engine::World::HeadlessStep);
    seeing += level.Seeing();
  }
  state.counters["enemies"] = static_cast<double>(state.range(0));
  state.counters["seeing"] = benchmark::Counter(seeing, benchmark::Counter::kAvgIterations);
  state.counters["catches"] = level.Catches() - catchesBefore;
}

BENCHMARK(EnemyLevelFrame)->Arg(0)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
