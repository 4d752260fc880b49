#include "app/windowed_run.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/process_stats.h"
#include "app/window_device.h"
#include "app/world_start.h"
#include "backends/sdl/frame_pacer.h"
#include "backends/sdl/sdl_front_end.h"
#include "platform/log.h"

namespace padvinder {
namespace {

double Now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
  return values[values.size() / 2];
}

// Frame times of the game's frames, and of as many frames that only clear and present.
class FrameStats {
 public:
  void FirstFramePresented() {
    if (_startup < 0) _startup = ProcessStats::SecondsSinceStart();
  }
  void Frame(double seconds) { _frames.push_back(seconds); }

  void Report(engine::sdl::SdlFrontEnd& frontEnd) {
    const std::int64_t resident = ProcessStats::ResidentBytes();
    // The first frames build shaders and fonts: not what a frame costs.
    constexpr std::size_t WarmUp = 5;
    std::vector<double> frames(_frames.begin() + static_cast<std::ptrdiff_t>(std::min(WarmUp, _frames.size())),
                               _frames.end());
    std::vector<double> empty;
    const std::size_t count = std::max<std::size_t>(frames.size(), 60);
    for (std::size_t i = 0; i < count; ++i) {
      const double start = Now();
      frontEnd.PresentEmptyFrame();
      empty.push_back(Now() - start);
    }
    const double frame = Median(frames) * 1000, emptyFrame = Median(empty) * 1000;
    std::printf("stats: start-up to first frame %.0f ms\n", _startup * 1000);
    std::printf("stats: frame %.2f ms (median of %zu), empty frame %.2f ms, ratio %.2f\n", frame, frames.size(),
                emptyFrame, emptyFrame > 0 ? frame / emptyFrame : 0.0);
    std::printf("stats: resident memory %.1f MB\n", static_cast<double>(resident) / (1024.0 * 1024.0));
    std::fflush(stdout);
  }

 private:
  double _startup = -1;
  std::vector<double> _frames;
};

int RunInWindow(const AppOptions& options) {
  const std::unique_ptr<engine::World> world = StartWorld(options);
  if (!world) return 1;
  engine::sdl::WindowOptions window = WindowOptionsOf(options);
  // Measured frames run as fast as they can.
  window.Vsync = !options.Stats;
  std::string error;
  const auto frontEnd = engine::sdl::SdlFrontEnd::Open(*world, window, true, error);
  if (!frontEnd) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }

  // A screenshot shows the state a headless run reaches after the same frames; otherwise game
  // time follows the clock.
  const bool fixedStep = !options.Screenshot.empty();
  std::int64_t limit = fixedStep ? FrameLimit(options) : options.Frames.value_or(-1);
  if (fixedStep && limit < 0) limit = 1;
  FrameStats stats;
  engine::sdl::FramePacer pacer;
  double last = Now();
  for (std::int64_t frame = 0; limit < 0 || frame < limit; ++frame) {
    if (!frontEnd->PumpEvents()) break;
    const double start = Now();
    world->Step(fixedStep ? engine::World::HeadlessStep : start - last);
    last = start;
    if (frame + 1 == limit && fixedStep && !frontEnd->SaveScreenshot(options.Screenshot, error)) {
      engine::Log::Error("Cannot save the screenshot: " + error);
      return 1;
    }
    frontEnd->Present();
    stats.FirstFramePresented();
    stats.Frame(Now() - start);
    if (!fixedStep && options.Seconds && world->Time().GameTimeAsDouble() >= *options.Seconds) break;
    if (!options.Stats) {
      const double wait = pacer.WaitBeforeNextFrame(Now(), world->Time().TargetFrameRate());
      SDL_Delay(static_cast<Uint32>(wait * 1000));
    }
  }
  if (options.Stats) stats.Report(*frontEnd);
  return FinishRun(*world, options);
}

}  // namespace

int RunWindowed(const AppOptions& options) {
  const int code = RunInWindow(options);
  SDL_Quit();  // after the world, whose sound is SDL's too
  return code;
}

}  // namespace padvinder
