// One frame of 200 characters' animators: each sets its walking blend and now and then a
// trigger, as the animation bridge does, and the world evaluates them. Goal: under 50 us a frame.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/animator.h"
#include "platform/world.h"

namespace {

// Shaped like a character's controller: a walk loop, actions on triggers and bools, and
// any-state transitions for death and reset.
constexpr const char* Character = R"({
  "parameters": [ {"name": "WalkBlend", "type": "float"}, {"name": "Jump", "type": "bool"},
                  {"name": "Jump_Loop", "type": "bool"}, {"name": "Boost", "type": "bool"},
                  {"name": "Teleport", "type": "trigger"}, {"name": "Lever_Push", "type": "trigger"},
                  {"name": "Death_Face", "type": "trigger"}, {"name": "Reset", "type": "trigger"},
                  {"name": "StopTeleport", "type": "bool"}, {"name": "EyeParameter", "type": "int"} ],
  "states": [
    {"name": "Locomotion", "length": 1, "loop": true, "transitions": [
      {"to": "JumpStart", "conditions": [ {"parameter": "Jump", "mode": "true"} ]},
      {"to": "Boost", "conditions": [ {"parameter": "Boost", "mode": "true"} ]},
      {"to": "Teleport", "conditions": [ {"parameter": "Teleport", "mode": "trigger"} ]},
      {"to": "Lever", "conditions": [ {"parameter": "Lever_Push", "mode": "trigger"} ]},
      {"to": "Fidget", "conditions": [ {"parameter": "WalkBlend", "mode": "less", "threshold": -0.5} ]} ]},
    {"name": "JumpStart", "length": 0.3, "transitions": [ {"to": "JumpLoop", "hasExitTime": true} ]},
    {"name": "JumpLoop", "length": 0.5, "loop": true, "transitions": [
      {"to": "Locomotion", "conditions": [ {"parameter": "Jump_Loop", "mode": "false"} ]} ]},
    {"name": "Boost", "length": 0.4, "transitions": [
      {"to": "Locomotion", "hasExitTime": true, "conditions": [ {"parameter": "Boost", "mode": "false"} ]} ]},
    {"name": "Teleport", "length": 1.2, "transitions": [
      {"to": "Locomotion", "hasExitTime": true, "exitTime": 0.9} ]},
    {"name": "Lever", "length": 1.5, "transitions": [ {"to": "Locomotion", "hasExitTime": true} ]},
    {"name": "Fidget", "length": 3, "transitions": [
      {"to": "Locomotion", "conditions": [ {"parameter": "WalkBlend", "mode": "greater", "threshold": 0} ]} ]},
    {"name": "Death", "length": 2}
  ],
  "anyState": [ {"to": "Death", "conditions": [ {"parameter": "Death_Face", "mode": "trigger"} ]},
                {"to": "Locomotion", "conditions": [ {"parameter": "Reset", "mode": "trigger"} ]} ]
})";

// Gives each character its own Animator on one shared, parsed controller, then times a round of
// parameter changes together with the world step that evaluates them. Adding the index to the
// frame number shifts each character's phase, so events spread over the crowd instead of hitting
// all in one frame: of 200 animators, two or three get the Teleport trigger in a given frame.
void AnimatorFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::World world;
  const auto controller = engine::AnimatorController::Parse(engine::Json::parse(Character), "bench");
  std::vector<engine::Animator*> animators;
  for (int i = 0; i < count; ++i) {
    auto& animator = world.CreateObject("Character" + std::to_string(i)).AddComponent<engine::Animator>();
    animator.SetController(controller);
    // The pointers are kept while more objects are created, which relies on components staying
    // where they were made.
    animators.push_back(&animator);
  }
  // One untimed frame keeps the animators' first-frame work out of the measurement.
  world.StepFrames(1);
  int frame = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < animators.size(); ++i) {
      engine::Animator& a = *animators[i];
      // Climbs from 0 to 59/60 and wraps. It does not go below 0, so the Fidget transition, which
      // wants less than -0.5, stays a condition that is tested without being met.
      a.SetFloat("WalkBlend", static_cast<float>((frame + i) % 60) / 60.0f);
      // A period of 90 frames is 1.5 s at 60 frames a second, longer than the 1.2 s Teleport
      // state, so the state can end before its next trigger. At multiples of 360 the trigger and
      // the jump below fall in the same frame.
      if ((frame + i) % 90 == 0) a.SetTrigger("Teleport");
      if ((frame + i) % 120 == 0) a.SetBool("Jump", true);
      // Jump is held for 30 frames, from phase 0 to phase 30, which is half a second and so
      // outlasts the 0.3 s JumpStart state.
      if ((frame + i) % 120 == 30) a.SetBool("Jump", false);
    }
    world.Step(engine::World::HeadlessStep);
    ++frame;
  }
  state.counters["animators"] = count;
}

BENCHMARK(AnimatorFrame)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
