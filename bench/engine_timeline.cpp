// One frame of a cinematic: a timeline of 40 tracks (transform tracks on 20 props, their
// activation, signals and a camera track) playing while the camera brain blends between two
// virtual cameras, one riding a dolly cart and one following a prop. Goal: under 20 us a frame.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/camera.h"
#include "platform/camera_brain.h"
#include "platform/dolly_cart.h"
#include "platform/dolly_track.h"
#include "platform/timeline_player.h"
#include "platform/virtual_camera.h"
#include "platform/world.h"

namespace {

// Plays a generated timeline in a small scene and times one world step at a time. Timeline writes
// the JSON, which goes into a temporary content directory so that it is loaded through the world's
// resources like any other asset. The tracks address their targets by name, so the object names
// created in TimelineFrame must match the ones in the text. The player is rewound at its end,
// which keeps the tracks and camera shots running for any number of iterations.
constexpr int Props = 20;

// Two tracks a prop (its path and its activation), the camera shots swapping every half second.
std::string Timeline() {
  std::string tracks;
  for (int i = 0; i < Props; ++i) {
    // The quotes are part of the string, so it can be set into the JSON as it is.
    const std::string prop = "\"Prop" + std::to_string(i) + "\"";
    tracks += R"({"name": "Move", "type": "transform", "target": )" + prop + R"(, "curve": "hermite", "keys": [
        {"time": 0, "position": [0, 0, 0], "rotation": [0, 0, 0]}, {"time": 2, "position": [4, 1, 0]},
        {"time": 4, "position": [4, 2, 4], "rotation": [0, 180, 0]}, {"time": 6, "position": [0, 0, 0]}]},)";
    tracks += R"({"name": "Show", "type": "activation", "target": )" + prop + R"(, "ranges": [[0, 5.5]]},)";
  }
  std::string shots;
  // Twelve shots of half a second fill the 6 s exactly: shot 3 runs from 1.5 to 2 on Following. A
  // blend of 0.4 s in a 0.5 s shot keeps the brain blending for most of the time.
  for (int i = 0; i < 12; ++i) {
    if (!shots.empty()) shots += ",";
    shots += R"({"start": )" + std::to_string(i * 0.5) + R"(, "end": )" + std::to_string(i * 0.5 + 0.5) +
             R"(, "camera": ")" + (i % 2 == 0 ? "Riding" : "Following") + R"(", "blend": 0.4})";
  }
  // Each prop track ends in a comma, so this track has to come last, without one, for the JSON to
  // be valid.
  tracks += R"({"name": "Shots", "type": "camera", "target": "Main Camera", "shots": [)" + shots + "]}";
  return R"({"duration": 6, "tracks": [)" + tracks + "]}";
}

void TimelineFrame(benchmark::State& state) {
  const std::filesystem::path content = std::filesystem::temp_directory_path() / "padvinder_bench_timeline";
  std::filesystem::create_directories(content / "Animation");
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before it is loaded below.
  std::ofstream(content / "Animation/Bench.json") << Timeline();
  engine::WorldOptions options;
  options.ContentDir = content;
  engine::World world(options);

  engine::GameObject& camera = world.CreateObject("Main Camera");
  camera.AddComponent<engine::Camera>();
  camera.AddComponent<engine::CameraBrain>();
  auto& track = world.CreateObject("Track").AddComponent<engine::DollyTrack>();
  track.Waypoints = {{{0, 5, -10}, {}}, {{10, 8, 0}, {}}, {{0, 5, 10}, {}}, {{-10, 8, 0}, {}}};
  track.Looped = true;
  engine::GameObject& riding = world.CreateObject("Riding");
  auto& cart = riding.AddComponent<engine::DollyCart>();
  cart.Path = &track;
  cart.Speed = 0.5f;
  cart.CanStart = true;
  auto& ridingCamera = riding.AddComponent<engine::VirtualCamera>();
  auto& following = world.CreateObject("Following").AddComponent<engine::VirtualCamera>();
  for (int i = 0; i < Props; ++i) world.CreateObject("Prop" + std::to_string(i));
  // Find's result is used unchecked, so the props have to be created before the cameras are aimed
  // at them.
  ridingCamera.LookAt = &world.Find("Prop0")->GetTransform();
  following.Follow = &world.Find("Prop1")->GetTransform();
  following.FollowOffset = {0, 2, -4};
  following.FollowDamping = 0.5f;
  following.LookAt = &world.Find("Prop1")->GetTransform();
  following.LookAtDamping = 0.3f;

  auto& player = world.CreateObject("Director").AddComponent<engine::TimelinePlayer>();
  player.Playable = engine::TimelineAsset::Load(world.Resources(), "Animation/Bench");
  // Expects 2 * 20 + 1 = 41 tracks; a timeline that lost some would otherwise give a flattering
  // time.
  if (player.Playable == nullptr || player.Playable->Tracks().size() != 2 * Props + 1) {
    state.SkipWithError("the timeline did not load");
    return;
  }
  player.Play();
  world.StepFrames(1);
  for (auto _ : state) {
    // At 60 frames a second the rewind comes about every 360 steps.
    if (player.Time() >= player.Duration()) player.SetTime(0);
    world.Step(engine::World::HeadlessStep);
  }
  state.counters["tracks"] = static_cast<double>(player.Playable->Tracks().size());
}

BENCHMARK(TimelineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
