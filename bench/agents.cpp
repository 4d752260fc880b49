// One frame of a busy level: the avatar and 10 other agents walking the grid to ever new targets,
// each with its animation controller and facing rig, and 30 actionables (10 platform pairs kept
// moving through their levers' bits, and the 10 levers). Goal: under 40 us of game logic a frame.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "agents/agent_components.h"
#include "agents/enemy_animation_controller.h"
#include "agents/player_agent.h"
#include "agents/player_animation_controller.h"
#include "grid/grid_walkable.h"
#include "grid/level_manager.h"
#include "grid/nav_manager.h"
#include "level_objects/actionable_behavior.h"
#include "platform/animator.h"
#include "platform/animator_controller.h"
#include "platform/log.h"
#include "platform/state_machine_behaviour_registry.h"
#include "platform/world.h"

namespace {

using engine::Vector3;
using padvinder::Agent;
using padvinder::GridPoint;
using ID = padvinder::ActionableIds::ID;
using ActionableType = padvinder::ActionableIds::ActionableType;

// Times one headless frame of a level that is built in code and kept from coming to rest. Level's
// constructor makes the grid, then the agents, then the platforms and levers, all under one root,
// and puts every agent into Idle. After that Drive and World::Step alternate: Drive hands targets
// to idle agents and now and then switches a platform bit, and Step runs the frame. The benchmark
// spends 300 such frames untimed to reach the busy state, then samples Walking and Moving after
// each timed frame, so the counters show how much load the time stands for.
constexpr int Size = 12;
constexpr int Walkers = 10;
constexpr int Platforms = 10;

// Leaves both movement hooks empty, so a walker costs what Agent itself does for a move and
// nothing on top.
class Walker final : public Agent {
 protected:
  void StartMove(const padvinder::NavigationPath& /*navigationPath*/) override {}
  void FinishMove() override {}
};

// Grid points lie half a unit apart: At(3, 2) is (1.5, 0, 1). Points and the links between them
// both come from here, so a link's position matches its point's exactly.
Vector3 At(int x, int z) { return {0.5f * static_cast<float>(x), 0, 0.5f * static_cast<float>(z)}; }

// Links are stored as positions, not pointers, so a point can name neighbours that are not created
// yet. The bounds tests give a corner two links, an edge point three and an inner point four.
std::vector<std::unique_ptr<GridPoint>> MakeGrid() {
  std::vector<std::unique_ptr<GridPoint>> points;
  for (int x = 0; x < Size; ++x) {
    for (int z = 0; z < Size; ++z) {
      auto point = GridPoint::CreateGridPoint<padvinder::GridWalkable>(GridPoint::PointTypeName::walkable, At(x, z));
      // Puts an empty list into the optional; the arrow accesses below need a value to be there.
      point->NeighbourPosList.emplace();
      if (x > 0) point->NeighbourPosList->push_back(At(x - 1, z));
      if (x + 1 < Size) point->NeighbourPosList->push_back(At(x + 1, z));
      if (z > 0) point->NeighbourPosList->push_back(At(x, z - 1));
      if (z + 1 < Size) point->NeighbourPosList->push_back(At(x, z + 1));
      points.push_back(std::move(point));
    }
  }
  return points;
}

// Builds the level and keeps it busy: idle agents get a new target, platforms a new move.
class Level {
 public:
  explicit Level(engine::World& world) : _world(world) {
    padvinder::RegisterAgentBehaviours(world.Service<engine::StateMachineBehaviourRegistry>());
    engine::GameObject& root = world.CreateObject("Level");
    auto& manager = root.AddComponent<padvinder::LevelManager>();
    root.AddComponent<padvinder::NavManager>();
    manager.LoadPointsNow(MakeGrid());
    // The grid is in already; no level file to wait for.
    manager.StopAllSequences();
    _root = &root.GetTransform();

    const auto player = engine::AnimatorController::Load(world.Resources(), "Animators/PlayerBoy");
    const auto enemy = engine::AnimatorController::Load(world.Resources(), "Animators/Enemy");
    // The avatar has to be the first entry, because Drive sends its triggers through the front of
    // this list.
    _agents.push_back(&Character<padvinder::PlayerAgent, padvinder::PlayerAnimationController>("Player", player, 0));
    for (int i = 0; i < Walkers; ++i) {
      _agents.push_back(&Character<Walker, padvinder::EnemyAnimationController>("Walker", enemy, i + 1));
    }
    for (int i = 0; i < Platforms; ++i) AddPlatformAndLever(i);
    world.StepFrames(2);
    for (Agent* agent : _agents) {
      // Drive passes over agents in other states, so without this an agent might not get its first
      // target.
      agent->SetActionState(Agent::AgentActionState::Idle);
      agent->AnimManager()->GetAnimator()->Play("Idle");
    }
  }

  // How many agents are on the way, and how many platforms.
  [[nodiscard]] int Walking() const {
    int walking = 0;
    for (const Agent* agent : _agents) walking += agent->ActionState() != Agent::AgentActionState::Idle ? 1 : 0;
    return walking;
  }
  [[nodiscard]] int Moving() const {
    int moving = 0;
    // The list holds one end of each pair, so the sum is at most 10, not 20.
    for (const padvinder::ActionableBehavior* platform : _carriers) moving += platform->InTransition ? 1 : 0;
    return moving;
  }

  void Drive() {
    for (Agent* agent : _agents) {
      if (agent->ActionState() != Agent::AgentActionState::Idle) continue;
      // The result can be dropped: an agent that is still idle at the next call simply draws
      // another target.
      static_cast<void>(agent->TryMoveTo(At(_world.Random().Range(0, Size), _world.Random().Range(0, Size))));
    }
    // One platform bit switched every few frames, through the avatar as a trigger would.
    if (++_frame % 13 == 0) {
      // Takes the platforms in turn: frame 13 gives 13 / 13 % 10 = 1 and so bit 2, frame 130 gives
      // 0 and so bit 1. A given platform comes round every 130 frames.
      const auto bit = static_cast<ID>(1 << (_frame / 13 % Platforms));
      _agents.front()->TriggerActionable(bit, false);
    }
  }

 private:
  template <class AgentType, class Controller>
  AgentType& Character(const char* name, const std::shared_ptr<const engine::AnimatorController>& controller, int row) {
    engine::GameObject& object = _world.CreateObject(name + std::to_string(row), _root);
    // Inactive until the children, animator, controller and agent are all in place, so that no
    // component wakes before the ones it works with exist.
    object.SetActive(false);
    // Staggers the starts over three lines: row 4 stands at grid point (4, 1). Rows 0 to 10 fit
    // the grid of 12, and no two agents share a point.
    object.GetTransform().SetLocalPosition(At(row, row % 3));
    _world.CreateObject("Effects", &object.GetTransform());
    _world.CreateObject("Model", &object.GetTransform());
    object.AddComponent<engine::Animator>().SetController(controller);
    object.AddComponent<Controller>();
    auto& agent = object.AddComponent<AgentType>();
    object.SetActive(true);
    return agent;
  }

  // Both ends and the lever carry the same bit, which is what ties them together. For i = 4 the
  // bit is 16, and they stand at z -3, -5 and -1, clear of the grid, which starts at z 0.
  void AddPlatformAndLever(int i) {
    const auto bit = static_cast<ID>(1 << i);
    const Vector3 from(static_cast<float>(i), 0, -3);
    auto& carrier = Actionable("Platform", ActionableType::Platform, bit, from);
    auto& other = Actionable("PlatformEnd", ActionableType::Platform, bit, from + Vector3(0, 0, -2));
    carrier.DefaultState = true;
    _carriers.push_back(&carrier);
    carrier.LinkedActionable = &other;
    other.LinkedActionable = &carrier;
    _world.CreateObject("MovingPart", &carrier.GetTransform());
    Actionable("Lever", ActionableType::Lever, bit, from + Vector3(0, 0, 2));
  }

  padvinder::ActionableBehavior& Actionable(const char* name, ActionableType type, ID id, Vector3 position) {
    engine::GameObject& object = _world.CreateObject(name, _root);
    object.GetTransform().SetLocalPosition(position);
    auto& actionable = object.AddComponent<padvinder::ActionableBehavior>();
    actionable.IdMask = id;
    actionable.Type = type;
    // The component keeps its own copy of the position besides the transform's, so both are set
    // from the same value.
    actionable.Position = position;
    return actionable;
  }

  // The objects behind the raw pointers below live in this world, so it must outlive the Level.
  engine::World& _world;
  engine::Transform* _root = nullptr;
  std::vector<Agent*> _agents;
  std::vector<padvinder::ActionableBehavior*> _carriers;
  int _frame = 0;
};

void BusyLevelFrame(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  engine::World world({std::filesystem::path(__FILE__).parent_path().parent_path() / "content", {}, 1});
  Level level(world);
  // Into the steady state: everyone walking, platforms under way.
  for (int i = 0; i < 300; ++i) {
    level.Drive();
    world.Step(engine::World::HeadlessStep);
  }
  double walking = 0;
  double moving = 0;
  for (auto _ : state) {
    // Drive and the two counts below are inside the timed loop, so their cost is part of the
    // reported frame.
    level.Drive();
    world.Step(engine::World::HeadlessStep);
    walking += level.Walking();
    moving += level.Moving();
  }
  state.counters["agents"] = Walkers + 1;
  state.counters["actionables"] = Platforms * 3;
  // The sum is divided by the iterations: 5000 over 1000 frames is reported as 5 agents walking.
  state.counters["walking"] = benchmark::Counter(walking, benchmark::Counter::kAvgIterations);
  state.counters["platformsMoving"] = benchmark::Counter(moving, benchmark::Counter::kAvgIterations);
}

BENCHMARK(BusyLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
