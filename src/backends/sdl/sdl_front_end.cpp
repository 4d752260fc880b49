/*
 * Joins one world to a window, its renderers, its input and, if asked, its sound. Drawing is not
 * called from here: a hook run in the world's Render phase draws the scene and then the UI, and
 * the caller presents afterwards. PumpEvents passes on size changes and pauses before it offers
 * each event to the input source, so positions are worked out with the new sizes.
 */
#include "backends/sdl/sdl_front_end.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "backends/sdl/gl_state.h"
#include "backends/sdl/mixer_audio_sink.h"
#include "backends/sdl/screenshot.h"
#include "backends/sdl/sdl_input_source.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/world.h"

namespace engine::sdl {
namespace {

// Seconds since it was made or last asked.
class Stopwatch {
 public:
  // Restarting at the same reading that ends the lap leaves no gap between laps, so they add up to
  // the whole time.
  double Lap() {
    const Uint64 now = SDL_GetPerformanceCounter();
    const double seconds = static_cast<double>(now - _last) / static_cast<double>(SDL_GetPerformanceFrequency());
    _last = now;
    return seconds;
  }

 private:
  Uint64 _last = SDL_GetPerformanceCounter();
};

}  // namespace

std::unique_ptr<SdlFrontEnd> SdlFrontEnd::Open(World& world, const WindowOptions& options, bool sound,
                                               std::string& error) {
  Stopwatch clock;
  std::unique_ptr<SdlWindow> window = SdlWindow::Open(options, error);
  if (!window) return nullptr;
  const double windowSeconds = clock.Lap();
  // The constructor builds the renderers, which need the context that SdlWindow::Open left
  // current; the next lap therefore times them.
  auto frontEnd = std::make_unique<SdlFrontEnd>(Token(), world, std::move(window));
  frontEnd->_opened.Window = windowSeconds;
  frontEnd->_opened.Renderers = clock.Lap();
  if (sound) {
    // Without a sink the front end still opens, just with none set. The time is noted either way,
    // and stays 0 only when `sound` is false.
    if (auto sink = MixerAudioSink::Open(world.Resources())) world.Service<Audio>().SetSink(std::move(sink));
    frontEnd->_opened.Sound = clock.Lap();
  }
  return frontEnd;
}

SdlFrontEnd::SdlFrontEnd(Token /*token*/, World& world, std::unique_ptr<SdlWindow> window)
    : _world(world), _window(std::move(window)), _scene(world.Resources()), _ui(world.Resources()) {
  // The world owns the source; `_input` is a plain pointer to it. It must be set before Resized,
  // which uses it.
  _input = &world.Service<Input>().SetSource(std::make_unique<SdlInputSource>());
  Resized();
  _hook = world.AddFrameHook(FramePhase::Render, [this] { Draw(); });
}

// The hook holds `this`, so it has to go before the members it draws with.
SdlFrontEnd::~SdlFrontEnd() { _world.RemoveFrameHook(_hook); }

bool SdlFrontEnd::PumpEvents() {
  bool open = true;
  SDL_Event event;
  // A quit does not end the loop: events queued behind it are still handled.
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_QUIT) open = false;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Resized();
    // Out of sight the game is paused, as on a phone sent to the background.
    const bool hidden = event.type == SDL_APP_DIDENTERBACKGROUND ||
                        (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_MINIMIZED);
    const bool shown = event.type == SDL_APP_DIDENTERFOREGROUND ||
                       (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_RESTORED);
    // Most events are neither hidden nor shown. Without the second test a mouse move while paused
    // would count as "not hidden" and resume the game. The first test keeps a repeated minimise
    // from pausing twice.
    if (hidden != _paused && (hidden || shown)) {
      _paused = hidden;
      _world.ApplicationPause(_paused);
    }
    _input->Handle(event);
  }
  return open;
}

// The window's sizes are read first, since both the world's screen and the input source are given
// them.
void SdlFrontEnd::Resized() {
  _window->RefreshSize();
  _world.Service<Screen>().SetSize(_window->DrawableWidth(), _window->DrawableHeight());
  _input->SetSizes(_window->WindowWidth(), _window->WindowHeight(), _window->DrawableWidth(),
                   _window->DrawableHeight());
}

// The UI goes second so that it lies over the scene. The times are those of the calls; the
// graphics card may finish its work later.
void SdlFrontEnd::Draw() {
  const int width = _window->DrawableWidth(), height = _window->DrawableHeight();
  Stopwatch clock;
  _scene.Draw(_world, width, height);
  _lastDraw.Scene = clock.Lap();
  _ui.Draw(_world, width, height);
  _lastDraw.Ui = clock.Lap();
}

bool SdlFrontEnd::SaveScreenshot(const std::filesystem::path& file, std::string& error) const {
  return Screenshot::Save(file, _window->DrawableWidth(), _window->DrawableHeight(), error);
}

// Runs neither renderer nor the world's hooks, so LastDraw keeps the times of the last real frame.
void SdlFrontEnd::PresentEmptyFrame() {
  GlState& state = GlState::Current();
  state.Viewport(_window->DrawableWidth(), _window->DrawableHeight());
  state.SetDepth(DepthTest::Off, true);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  _window->Swap();
}

}  // namespace engine::sdl
