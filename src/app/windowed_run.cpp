#include "app/windowed_run.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/process_stats.h"
#include "app/window_device.h"
#include "app/world_start.h"
#include "backends/sdl/frame_pacer.h"
#include "backends/sdl/mixer_audio_sink.h"
#include "backends/sdl/sdl_front_end.h"
#include "platform/audio.h"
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

double Megabytes(std::int64_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

// Where the start-up went: each phase's time and the resident memory at its end. The first
// phase runs from the process's start (loading the libraries, their static set-up) to the first
// mark; the moments after it are measured with the performance counter.
class StartupPhases {
 public:
  void Mark(std::string name, std::string detail = {}) {
    const double now = Now();
    if (_phases.empty()) _origin = now - ProcessStats::SecondsSinceStart();
    _phases.push_back({std::move(name), std::move(detail), now - _origin, ProcessStats::ResidentBytes()});
  }
  // Seconds from the process's start to the last mark.
  [[nodiscard]] double Elapsed() const { return _phases.empty() ? -1 : _phases.back().At; }

  void Report() const {
    double last = 0;
    for (const Phase& phase : _phases) {
      std::printf("stats: phase %-28s %6.0f ms, resident %6.1f MB%s%s\n", (phase.Name + ":").c_str(),
                  (phase.At - last) * 1000, Megabytes(phase.Resident), phase.Detail.empty() ? "" : "; ",
                  phase.Detail.c_str());
      last = phase.At;
    }
  }

 private:
  struct Phase {
    std::string Name, Detail;
    double At = 0;  // seconds since the process started
    std::int64_t Resident = 0;
  };
  std::vector<Phase> _phases;
  double _origin = 0;
};

std::string Milliseconds(const char* what, double seconds) {
  char text[80];
  std::snprintf(text, sizeof text, "%s %.0f ms", what, seconds * 1000);
  return text;
}

// Frame times of the game's frames, and of as many frames that only clear and present.
class FrameStats {
 public:
  // The first frame that drew the level (or whatever the first scene is).
  void LevelFramePresented(double startup) {
    if (_startup < 0) _startup = startup;
  }
  void Frame(double seconds) { _frames.push_back(seconds); }

  void Report(engine::sdl::SdlFrontEnd& frontEnd, const StartupPhases& phases, double soundSeconds) {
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
    phases.Report();
    std::printf("stats: sounds read and decoded during the run %.0f ms\n", soundSeconds * 1000);
    std::printf("stats: start-up to first frame %.0f ms\n", _startup * 1000);
    std::printf("stats: frame %.2f ms (median of %zu), empty frame %.2f ms, ratio %.2f\n", frame, frames.size(),
                emptyFrame, emptyFrame > 0 ? frame / emptyFrame : 0.0);
    std::printf("stats: resident memory %.1f MB\n", Megabytes(resident));
    std::fflush(stdout);
  }

 private:
  double _startup = -1;
  std::vector<double> _frames;
};

double SoundSeconds(engine::World& world) {
  const auto* sink = dynamic_cast<const engine::sdl::MixerAudioSink*>(world.Service<engine::Audio>().Sink());
  return sink != nullptr ? sink->LoadSeconds() : 0;
}

int RunInWindow(const AppOptions& options) {
  StartupPhases phases;
  phases.Mark("libraries and main");
  const std::unique_ptr<engine::World> world = StartWorld(options);
  if (!world) return 1;
  phases.Mark("world and content list");
  engine::sdl::WindowOptions window = WindowOptionsOf(options);
  // Measured frames run as fast as they can.
  window.Vsync = !options.Stats;
  std::string error;
  const auto frontEnd = engine::sdl::SdlFrontEnd::Open(*world, window, true, error);
  if (!frontEnd) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  const engine::sdl::SdlFrontEnd::OpenTimes& opened = frontEnd->Opened();
  phases.Mark("window, renderers, sound", Milliseconds("window and GL context", opened.Window) + ", " +
                                              Milliseconds("renderers", opened.Renderers) + ", " +
                                              Milliseconds("sound device", opened.Sound));

  // A screenshot shows the state a headless run reaches after the same frames; otherwise game
  // time follows the clock.
  const bool fixedStep = !options.Screenshot.empty();
  std::int64_t limit = fixedStep ? FrameLimit(options) : options.Frames.value_or(-1);
  if (fixedStep && limit < 0) limit = 1;
  FrameStats stats;
  engine::sdl::FramePacer pacer;
  double last = Now();
  bool levelDrawn = false;
  for (std::int64_t frame = 0; limit < 0 || frame < limit; ++frame) {
    if (!frontEnd->PumpEvents()) break;
    const double start = Now();
    // The first scene is built at the end of the first step: the step after it draws it.
    const bool drawsLevel = !world->ActiveSceneName().empty();
    world->Step(fixedStep ? engine::World::HeadlessStep : start - last);
    last = start;
    if (frame + 1 == limit && fixedStep && !frontEnd->SaveScreenshot(options.Screenshot, error)) {
      engine::Log::Error("Cannot save the screenshot: " + error);
      return 1;
    }
    frontEnd->Present();
    const engine::sdl::SdlFrontEnd::DrawTimes& drawn = frontEnd->LastDraw();
    if (frame == 0) phases.Mark("first step (builds the scene)");
    if (drawsLevel && !levelDrawn) {
      levelDrawn = true;
      phases.Mark("first frame of the scene",
                  Milliseconds("3D view", drawn.Scene) + ", " + Milliseconds("canvases", drawn.Ui));
      stats.LevelFramePresented(phases.Elapsed());
    }
    stats.Frame(Now() - start);
    if (!fixedStep && options.Seconds && world->Time().GameTimeAsDouble() >= *options.Seconds) break;
    if (!options.Stats) {
      const double wait = pacer.WaitBeforeNextFrame(Now(), world->Time().TargetFrameRate());
      SDL_Delay(static_cast<Uint32>(wait * 1000));
    }
  }
  if (options.Stats) stats.Report(*frontEnd, phases, SoundSeconds(*world));
  return FinishRun(*world, options);
}

}  // namespace

int RunWindowed(const AppOptions& options) {
  const int code = RunInWindow(options);
  SDL_Quit();  // after the world, whose sound is SDL's too
  return code;
}

}  // namespace padvinder
