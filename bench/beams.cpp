// Light beams at work: three casters from their template, each casting into a prism that sends
// the beam on to a receiver, on a level of 20 x 20 ground tiles (colliders the beams' mask leaves
// out but the physics still holds). Every caster and prism casts every frame, six rays in all.
// Each iteration is one headless frame of 1/60 s, the engine's own frame work included.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "grid/level_manager.h"
#include "level_objects/actionable_behavior.h"
#include "level_objects/level_control.h"
#include "level_objects/level_object_components.h"
#include "level_objects/ray_caster.h"
#include "platform/box_collider.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/world.h"

namespace {

using engine::Vector3;
using ID = padvinder::ActionableIds::ID;

engine::WorldOptions Options() {
  return {std::filesystem::path(__FILE__).parent_path().parent_path() / "content", {}, 1};
}

class RunningLevel final : public padvinder::LevelControl {
 public:
  void EndLevel() override {}
};

class LightPuzzle {
 public:
  LightPuzzle() {
    padvinder::RegisterLevelObjectComponents(_world.Components());
    _world.Components().Register<padvinder::RayCaster>("RayCaster");
    padvinder::LevelControl::INSTANCE = &_world.CreateObject("GameController").AddComponent<RunningLevel>();
    _level = &_world.CreateObject("Level").GetTransform();
    _level->Owner().AddComponent<padvinder::LevelManager>();
    for (int x = 0; x < 20; ++x) {
      for (int z = 0; z < 20; ++z) {
        engine::GameObject& tile = _world.CreateObject("Tile", _level);
        tile.SetLayer(8);
        tile.GetTransform().SetLocalPosition({static_cast<float>(x) - 10, -0.1f, static_cast<float>(z) - 10});
        tile.AddComponent<engine::BoxCollider>().Size = {1, 0.2f, 1};
      }
    }
    for (int i = 0; i < 3; ++i) {
      const float x = static_cast<float>(i) * 3;
      Place("Templates/LightCaster", {x, 0, -6}, ID::ID_0);
      Place("Templates/Prism", {x, 0, 0}, ID::ID_1);
      Place("Templates/Receiver", {x - 2, 0, 0}, ID::ID_2);
    }
    // Past both start cooldowns: the chains are lit and every emitter casts.
    _world.StepFrames(400);
  }

  void Frame() { _world.StepFrames(1); }
  [[nodiscard]] int LitReceivers() const {
    int lit = 0;
    for (const padvinder::RayCaster* beam : _world.FindObjectsOfType<padvinder::RayCaster>()) {
      if (beam->Type() == padvinder::ActionableIds::CasterType::Receiver && beam->Active()) ++lit;
    }
    return lit;
  }

 private:
  void Place(const char* path, Vector3 at, ID id) {
    const engine::ObjectTemplate* source = _world.Resources().LoadTemplate(path);
    if (source == nullptr) return;
    engine::GameObject* made = _world.Instantiate(*source, _level);
    if (made == nullptr) return;
    made->GetTransform().SetLocalPosition(at);
    made->GetComponent<padvinder::ActionableBehavior>()->IdMask = id;
  }

  engine::World _world{Options()};
  engine::Transform* _level = nullptr;
};

void BM_ThreeBeamChainsFrame(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  LightPuzzle puzzle;
  for (auto _ : state) puzzle.Frame();
  state.counters["lit_receivers"] = puzzle.LitReceivers();
  engine::Log::SetMinimumLevel(engine::LogLevel::Info);
}
BENCHMARK(BM_ThreeBeamChainsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
