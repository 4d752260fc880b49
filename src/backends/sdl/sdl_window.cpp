#include "backends/sdl/sdl_window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "backends/sdl/gl_state.h"
#include "backends/sdl/multisample_target.h"
#include "platform/log.h"

namespace engine::sdl {
namespace {

// Samples a pixel for multisampled edges.
constexpr int Samples = 4;

}  // namespace

SdlWindow::~SdlWindow() {
  if (_context != nullptr) SDL_GL_DeleteContext(_context);
  if (_window != nullptr) SDL_DestroyWindow(_window);
  if (_sdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, std::string& error) {
  // A touch is a touch: no extra mouse events made from it, and none the other way round.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Escape and the back key come to the game, never close the window by themselves.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");

  // No X or Wayland display and no driver asked for: say so before SDL probes (and its
  // libraries print their own complaints).
  const bool driverAsked = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
  if (!driverAsked && SDL_getenv("DISPLAY") == nullptr && SDL_getenv("WAYLAND_DISPLAY") == nullptr) {
    error = NoDisplay;
    return nullptr;
  }
  // OpenGL ES through EGL, as on a tablet, rather than through GLX's ES profile.
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, options.Gles ? "1" : "0");
  auto window = std::make_unique<SdlWindow>(Token());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = NoDisplay;
    return nullptr;
  }
  window->_sdlStarted = true;
  // Without a screen SDL falls back to drivers that draw nowhere; a child would see nothing.
  // Only someone who asked for one of them by name gets it.
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool invisible =
      driver != nullptr && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
  if (invisible && !driverAsked) {
    error = NoDisplay;
    return nullptr;
  }

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, options.Gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      options.Gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.Fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (!window->Create(options, flags | SDL_WINDOW_HIDDEN, 0)) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  if (window->_context == nullptr) {
    error = std::string(options.Gles ? "no OpenGL ES 3.0 context: " : "no OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  // Smooth edges (multisampling) on a graphics card; a software renderer would pay for them with
  // most of its frame, so it goes without. The first window, still hidden, tells which it is; for a
  // card it is made again with multisampling, where the display offers it.
  SDL_GL_MakeCurrent(window->_window, window->_context);
  if (MultisampleTarget::SoftwareRenderer()) {
    SDL_ShowWindow(window->_window);
  } else if (!window->Create(options, flags, Samples)) {
    window->Create(options, flags, 0);
  }
  if (window->_window == nullptr || window->_context == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(window->_window, window->_context);
  GlState::Current().Reset();
  window->SetVsync(options.Vsync);
  window->RefreshSize();
  // The ES version string names itself ("OpenGL ES 3.2 Mesa ..."); the desktop one is a bare number.
  Log::Info(std::string(epoxy_is_desktop_gl() ? "OpenGL " : "") +
            reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return window;
}

bool SdlWindow::Create(const WindowOptions& options, Uint32 flags, int samples) {
  if (_context != nullptr) SDL_GL_DeleteContext(_context);
  if (_window != nullptr) SDL_DestroyWindow(_window);
  _context = nullptr;
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
  _window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.Width,
                             options.Height, flags);
  if (_window == nullptr) return false;
  _context = SDL_GL_CreateContext(_window);
  return _context != nullptr || samples == 0;
}

void SdlWindow::RefreshSize() {
  SDL_GL_GetDrawableSize(_window, &_drawableWidth, &_drawableHeight);
  SDL_GetWindowSize(_window, &_windowWidth, &_windowHeight);
  if (_drawableWidth < 1) _drawableWidth = 1;
  if (_drawableHeight < 1) _drawableHeight = 1;
  if (_windowWidth < 1) _windowWidth = 1;
  if (_windowHeight < 1) _windowHeight = 1;
}

void SdlWindow::SetVsync(bool on) {
  // Adaptive vsync first (a late frame tears rather than waits a whole refresh), then plain.
  if (!on) {
    SDL_GL_SetSwapInterval(0);
  } else if (SDL_GL_SetSwapInterval(-1) != 0) {
    SDL_GL_SetSwapInterval(1);
  }
}

void SdlWindow::Swap() { SDL_GL_SwapWindow(_window); }

}  // namespace engine::sdl
