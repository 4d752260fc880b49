// Frame loop costs: per-component Update overhead, sequence resumption, and headless start-up.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>

#include "platform/log.h"
#include "platform/world.h"

namespace {

// Prices the frame loop itself, with next to no work in the components. Empty overrides Update and
// Idle does not, so the first two benchmarks compare 100000 components with a hook against as many
// without. The third has one Idle host resume 100000 sequences a frame. These three step the world
// twice before timing, which leaves start-up work out; the last one measures start-up instead, by
// running the program as a child process.
class Empty : public engine::Component {
 protected:
  void Update() override { benchmark::DoNotOptimize(this); }
};

class Idle : public engine::Component {};

void BM_FramePerComponentUpdate(benchmark::State& state) {
  engine::World world;
  const auto count = static_cast<int>(state.range(0));
  // Works in objects of 100 components, so the count must be a multiple of 100 or the counter
  // below would divide by more components than exist.
  for (int i = 0; i < count / 100; ++i) {
    auto& o = world.CreateObject("o");
    for (int k = 0; k < 100; ++k) o.AddComponent<Empty>();
  }
  world.StepFrames(2);
  for (auto _ : state) world.Step(engine::World::HeadlessStep);
  // An inverted rate gives seconds per component: 10 frames of 100000 components in 2 ms come out
  // as 2e-9, which is 2 ns.
  state.counters["ns_per_component"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FramePerComponentUpdate)->Arg(100000)->Unit(benchmark::kMillisecond);

// Components without a per-frame hook should cost nothing per frame.
void BM_FrameIdleComponents(benchmark::State& state) {
  engine::World world;
  for (int i = 0; i < 1000; ++i) {
    auto& o = world.CreateObject("o");
    for (int k = 0; k < 100; ++k) o.AddComponent<Idle>();
  }
  world.StepFrames(2);
  for (auto _ : state) world.Step(engine::World::HeadlessStep);
}
BENCHMARK(BM_FrameIdleComponents)->Unit(benchmark::kMicrosecond);

// Has no end, so the number of waiting sequences stays the same in each timed frame.
engine::Sequence WaitForever() {
  while (true) co_await engine::NextFrame{};
}

void BM_SequencesWaitingOneFrame(benchmark::State& state) {
  engine::World world;
  auto& host = world.CreateObject("host").AddComponent<Idle>();
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) host.StartSequence(WaitForever());
  world.StepFrames(2);
  for (auto _ : state) world.Step(engine::World::HeadlessStep);
}
BENCHMARK(BM_SequencesWaitingOneFrame)->Arg(100000)->Unit(benchmark::kMillisecond);

// Wall time of `padvinder --headless --frames 1` on an empty content directory.
void BM_HeadlessStartup(benchmark::State& state) {
  const std::filesystem::path program = std::filesystem::path(PADVINDER_PROGRAM);
  const auto scratch = std::filesystem::temp_directory_path() / "padvinder-bench-startup";
  std::filesystem::create_directories(scratch / "content");
  // Named strings, because argv holds bare pointers into them until the child has been spawned.
  const std::string content = (scratch / "content").string();
  const std::string data = (scratch / "data").string();
  for (auto _ : state) {
    char* argv[] = {const_cast<char*>(program.c_str()),
                    const_cast<char*>("--headless"),
                    const_cast<char*>("--frames"),
                    const_cast<char*>("1"),
                    const_cast<char*>("--content"),
                    const_cast<char*>(content.c_str()),
                    const_cast<char*>("--data-dir"),
                    const_cast<char*>(data.c_str()),
                    nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
      state.SkipWithError("cannot start padvinder");
      break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal has no exit code, so WIFEXITED is tested first.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("padvinder failed");
      break;
    }
  }
  // Both failures leave the loop with break, so the scratch directory is removed in those cases
  // too.
  std::filesystem::remove_all(scratch);
}
// The work happens in the child, whose CPU time is not counted for this process, so wall time is
// the figure to go by.
BENCHMARK(BM_HeadlessStartup)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
