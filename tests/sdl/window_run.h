#pragma once
// Running the windowed program under Xvfb with Mesa's software renderer, as CI and reviewers
// run it, and reading its screenshots back: what the window tests share.

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "backends/sdl/sdl_front_end.h"

#include "platform/math.h"
#include "platform/ui/rect.h"
#include "platform/world.h"
#include "support/world_fixture.h"

namespace window_test {

struct Pixel {
  int R, G, B;
};

// A screenshot, read back; y counts from the bottom as screen points do.
class Picture {
 public:
  explicit Picture(const std::filesystem::path& file);
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  [[nodiscard]] bool Loaded() const { return _surface != nullptr; }
  [[nodiscard]] int Width() const { return _surface->w; }
  [[nodiscard]] int Height() const { return _surface->h; }
  [[nodiscard]] Pixel At(float x, float y) const;
  // Pixels of the screen rectangle for which `test` holds.
  [[nodiscard]] int Count(const engine::ui::Rect& rect, const std::function<bool(Pixel)>& test) const;

 private:
  SDL_Surface* _surface = nullptr;
};

// How far two pictures of the same size are apart, channel by channel (0-255).
struct Difference {
  double Mean = 0;       // over every channel of every pixel
  int Largest = 0;       // of any channel
  double Differing = 0;  // share of the pixels with a channel more than 8 apart
};
[[nodiscard]] Difference Compare(const Picture& a, const Picture& b);

struct ProgramRun {
  int ExitCode = -1;
  std::string Errors;
};

// Runs the program with `arguments` (already quoted) after `prefix` (a command or environment
// settings), standard error kept.
ProgramRun RunProgram(const std::string& prefix, const std::string& arguments, const testing_support::TempDir& scratch);

[[nodiscard]] bool HaveXvfb();

// A scene of the content in `scratch`/Content, shot in a window after three frames (through
// OpenGL ES or not) into `scratch`/`file`.
ProgramRun ShootScene(const testing_support::TempDir& scratch, const std::string& scene, const std::string& file,
                      bool gles);

// The prefix that runs the program in a window under Xvfb.
extern const std::string Windowed;

[[nodiscard]] std::string Quote(const std::filesystem::path& path);

// Within 3 of `expected` (0-1) in 0-255 steps.
[[nodiscard]] bool Near(int value, float expected);

// Where things are on a screen of the window's size: the same scene, headless.
class Layout {
 public:
  Layout(const std::filesystem::path& content, const std::string& scene, int width = 1280, int height = 720);
  [[nodiscard]] engine::Vector3 OnScreen(const char* object);
  [[nodiscard]] engine::ui::Rect RectOf(const char* object);
  [[nodiscard]] engine::Color Sky();

 private:
  engine::World _world;
};

// A world drawn in a window of SDL's offscreen driver (EGL on Mesa: no display needed), in
// this process, so that a test can change what the game would change and read the frame back.
class OffscreenRun {
  // The system GL driver and SDL's video drivers keep allocations for the life of the process:
  // in the sanitizer build, what is allocated while the window lives is not counted as leaked
  // (as the tests that start the program in a window run without leak checking).
  struct DriverAllocations {
    DriverAllocations();
    ~DriverAllocations();
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;
  };

 public:
  // Loads `scene` from `content` (one frame: a scene comes at the end of the frame).
  OffscreenRun(const std::filesystem::path& content, const std::string& scene, bool gles);
  ~OffscreenRun();
  OffscreenRun(const OffscreenRun&) = delete;
  OffscreenRun& operator=(const OffscreenRun&) = delete;

  // Empty once the window is open.
  [[nodiscard]] const std::string& Error() const { return _error; }
  [[nodiscard]] engine::World& World() { return *_world; }
  [[nodiscard]] const engine::sdl::SdlFrontEnd& FrontEnd() const { return *_frontEnd; }
  // Runs and draws a frame, and reads it back (through `file`).
  [[nodiscard]] std::unique_ptr<Picture> Frame(const std::filesystem::path& file);

 private:
  DriverAllocations _driverAllocations;
  std::unique_ptr<engine::World> _world;
  std::unique_ptr<engine::sdl::SdlFrontEnd> _frontEnd;
  std::string _error;
};

}  // namespace window_test
