#pragma once
// The game's window with its OpenGL 3.3 core context, or an OpenGL ES 3.0 one (through EGL) as
// tablets have. The renderer keeps to what OpenGL ES 3.0 can do, so the same drawing code runs
// on both.

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine::sdl {

struct WindowOptions {
  int Width = 1280;
  int Height = 720;
  bool Fullscreen = false;
  bool Vsync = true;
  // An OpenGL ES 3.0 context instead of desktop OpenGL 3.3 core.
  bool Gles = false;
  std::string Title = "Padvinder";
};

class SdlWindow {
 public:
  // What Open says when there is no display to open a window on.
  static constexpr const char* NoDisplay = "no display: use --headless, or run under xvfb-run";

  struct Token {
   private:
    friend class SdlWindow;
    Token() = default;
  };
  // Made by Open only.
  explicit SdlWindow(Token /*token*/) {}
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // The window, shown and with its context current; nullptr with one line for the player in
  // `error` when there is no display or no usable OpenGL.
  [[nodiscard]] static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string& error);

  // The size of what is drawn, in pixels (more than the window's size on high-density screens).
  [[nodiscard]] int DrawableWidth() const { return _drawableWidth; }
  [[nodiscard]] int DrawableHeight() const { return _drawableHeight; }
  // Window size in the units of mouse events.
  [[nodiscard]] int WindowWidth() const { return _windowWidth; }
  [[nodiscard]] int WindowHeight() const { return _windowHeight; }
  // Reads the sizes again (after a resize event).
  void RefreshSize();
  void SetVsync(bool on);
  // Presents what was drawn.
  void Swap();

 private:
  // (Again) the window and its context, with this many samples a pixel (0: none). False when
  // there is no window, or no context with multisampling; a window without a context is no
  // failure here.
  bool Create(const WindowOptions& options, std::uint32_t flags, int samples);

  SDL_Window* _window = nullptr;
  void* _context = nullptr;
  bool _sdlStarted = false;
  int _drawableWidth = 1;
  int _drawableHeight = 1;
  int _windowWidth = 1;
  int _windowHeight = 1;
};

}  // namespace engine::sdl
