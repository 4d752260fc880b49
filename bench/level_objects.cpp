// Level objects at work: 30 actionables of a level, all busy, and its trophy.
//
// Ten platform pairs keep moving (a new trip as soon as one ends, so they are always in the
// pause or the move), five doors and five bridges are switched every second with their
// animators running, and a trophy spins and glows. Each iteration is one headless frame of
// 1/60 s; the figure is the game logic of a frame, the engine's own frame work included.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "grid/level_manager.h"
#include "level_objects/actionable_behavior.h"
#include "level_objects/collectible.h"
#include "platform/animator.h"
#include "platform/animator_controller.h"
#include "platform/log.h"
#include "platform/mesh_renderer.h"
#include "platform/world.h"

namespace {

using engine::Vector3;
using padvinder::ActionableBehavior;
using Kind = padvinder::ActionableIds::ActionableType;
using ID = padvinder::ActionableIds::ID;

// The game's content, from the source tree.
engine::WorldOptions Options() {
  return {std::filesystem::path(__FILE__).parent_path().parent_path() / "content", {}, 1};
}

class BusyLevel {
 public:
  BusyLevel() {
    _level = &_world.CreateObject("Level").GetTransform();
    _level->Owner().AddComponent<padvinder::LevelManager>();
    for (int i = 0; i < 10; ++i) AddPair(static_cast<float>(i) * 3);
    for (int i = 0; i < 5; ++i) {
      _switched.push_back(&Add("Door", Kind::Door, {static_cast<float>(i), 0, 10}, "Animators/Door"));
      _switched.push_back(&Add("Bridge", Kind::Bridge, {static_cast<float>(i), 0, 12}, "Animators/Bridge"));
    }
    engine::GameObject& totem = _world.CreateObject("Totem", _level);
    totem.AddComponent<engine::MeshRenderer>();
    totem.AddComponent<padvinder::Collectible>().direction = Vector3::up;
    _world.StepFrames(2);
  }

  void Frame() {
    for (ActionableBehavior* half : _movers) {
      if (!half->InTransition) half->TryToActivate(nullptr);
    }
    if (_world.Time().FrameCount() % 60 == 0) {
      for (ActionableBehavior* a : _switched) a->TryToActivate(nullptr);
    }
    _world.StepFrames(1);
  }

 private:
  ActionableBehavior& Add(const char* name, Kind type, Vector3 place, const char* controller = nullptr,
                          engine::Transform* parent = nullptr) {
    engine::GameObject& object = _world.CreateObject(name, parent != nullptr ? parent : _level);
    object.GetTransform().SetLocalPosition(place);
    if (controller != nullptr) {
      object.AddComponent<engine::Animator>().SetController(
          engine::AnimatorController::Load(_world.Resources(), controller));
    }
    auto& actionable = object.AddComponent<ActionableBehavior>();
    actionable.Type = type;
    actionable.IdMask = ID::ID_0;
    return actionable;
  }

  void AddPair(float x) {
    engine::Transform& pair = _world.CreateObject("Pair", _level).GetTransform();
    ActionableBehavior& a = Add("A", Kind::Platform, {x, 0, 0}, nullptr, &pair);
    ActionableBehavior& b = Add("B", Kind::Platform, {x, 0, 2}, nullptr, &pair);
    _world.CreateObject("MovingPart", &a.GetTransform());
    a.DefaultState = true;
    a.LinkedActionable = &b;
    b.LinkedActionable = &a;
    _movers.push_back(&a);
  }

  engine::World _world{Options()};
  engine::Transform* _level = nullptr;
  std::vector<ActionableBehavior*> _movers;
  std::vector<ActionableBehavior*> _switched;
};

void BM_BusyLevelFrame(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  BusyLevel level;
  for (auto _ : state) level.Frame();
  engine::Log::SetMinimumLevel(engine::LogLevel::Info);
}
BENCHMARK(BM_BusyLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
