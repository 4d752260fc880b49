/*
 * Runs a scene and turns the result into numbers a test can check. A scene runs as a separate
 * program started by a shell command, in this process in an offscreen window, or headless when
 * only positions are wanted. Both windowed ways leave a screenshot file, which is read back as a
 * picture and then sampled, counted over a rectangle or compared with another. Layouts supply the
 * rectangles and points to look at, in the same bottom-up coordinates that the pictures are read
 * with.
 */
#include "window_run.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/screen.h"
#include "platform/ui/graphic.h"

namespace window_test {

// Converting to RGBA32 fixes the byte order as R, G, B, A on every platform, which At relies on.
// When the file can't be loaded the surface stays null, and Width, Height and At may then not be
// called.
Picture::Picture(const std::filesystem::path& file) {
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (loaded == nullptr) return;
  _surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
}

Picture::~Picture() { SDL_FreeSurface(_surface); }

// Coordinates are cut to whole pixels and clamped to the edge. Surface rows run from the top, so y
// is turned over: in a picture 720 high, y 0 reads row 719 and y 719 reads row 0.
Pixel Picture::At(float x, float y) const {
  const int column = std::clamp(static_cast<int>(x), 0, _surface->w - 1);
  const int row = std::clamp(_surface->h - 1 - static_cast<int>(y), 0, _surface->h - 1);
  // Rows lie `pitch` bytes apart, which can be more than four bytes per pixel times the width.
  const auto* p = static_cast<const Uint8*>(_surface->pixels) + row * _surface->pitch + column * 4;
  return {p[0], p[1], p[2]};
}

// The upper bounds are left out: from x 10 to 12.9 the columns are 10 and 11. An empty rectangle
// gives 0.
int Picture::Count(const engine::ui::Rect& rect, const std::function<bool(Pixel)>& test) const {
  int n = 0;
  for (int y = static_cast<int>(rect.Min.y); y < static_cast<int>(rect.Max.y); ++y) {
    for (int x = static_cast<int>(rect.Min.x); x < static_cast<int>(rect.Max.x); ++x) n += test(At(x, y)) ? 1 : 0;
  }
  return n;
}

Difference Compare(const Picture& a, const Picture& b) {
  Difference d;
  // Loaded comes first because Width and Height read the surface. A mismatch also sets Largest to
  // 255, so a limit on it fails too.
  if (!a.Loaded() || !b.Loaded() || a.Width() != b.Width() || a.Height() != b.Height()) {
    ADD_FAILURE() << "the pictures differ in size";
    d.Largest = 255;
    return d;
  }
  double sum = 0;
  long differing = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      const Pixel p = a.At(x, y), q = b.At(x, y);
      const int largest = std::max({std::abs(p.R - q.R), std::abs(p.G - q.G), std::abs(p.B - q.B)});
      sum += std::abs(p.R - q.R) + std::abs(p.G - q.G) + std::abs(p.B - q.B);
      d.Largest = std::max(d.Largest, largest);
      differing += largest > 8 ? 1 : 0;
    }
  }
  const double pixels = static_cast<double>(a.Width()) * a.Height();
  // One channel 9 apart in a picture of 100 pixels gives Mean 9 / 300 = 0.03, Largest 9 and
  // Differing 0.01; 8 apart would leave Differing at 0.
  d.Mean = sum / (pixels * 3);
  d.Differing = static_cast<double>(differing) / pixels;
  return d;
}

ProgramRun RunProgram(const std::string& prefix, const std::string& arguments,
                      const testing_support::TempDir& scratch) {
  const std::filesystem::path errors = scratch.Path() / "stderr.txt";
  const std::string command = prefix + " '" + PADVINDER_PROGRAM + "' " + arguments + " --data-dir '" +
                              (scratch.Path() / "data").string() + "' >/dev/null 2>'" + errors.string() + "'";
  const int status = std::system(command.c_str());
  std::ifstream in(errors);
  std::stringstream text;
  text << in.rdbuf();
  // The exit code is only meaningful after a normal exit; any other end gives -1.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

ProgramRun ShootScene(const testing_support::TempDir& scratch, const std::string& scene, const std::string& file,
                      bool gles) {
  return RunProgram(Windowed,
                    "--content " + Quote(scratch.Path() / "Content") + " --level " + scene +
                        " --frames 3 --screenshot " + Quote(scratch.Path() / file) + (gles ? " --gles" : ""),
                    scratch);
}

bool HaveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

// Leak checks stay off in the window's process: the GL driver and the session bus keep memory to
// the end, and their libraries are unloaded before the report could name them.
const std::string Windowed =
    "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 SDL_AUDIODRIVER=dummy "
    "xvfb-run -a -s '-screen 0 1280x720x24'";

std::string Quote(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// Adding 0.5 before the cut rounds to the nearest step: 0.5 becomes 128, so 125 to 131 pass.
bool Near(int value, float expected) { return std::abs(value - static_cast<int>(expected * 255.0f + 0.5f)) <= 3; }

Layout::Layout(const std::filesystem::path& content, const std::string& scene, int width, int height)
    : _world(engine::WorldOptions{content, {}, 1}) {
  _world.Service<engine::Screen>().SetSize(width, height);
  _world.LoadScene(scene);
  _world.StepFrames(1);
}

engine::Vector3 Layout::OnScreen(const char* object) {
  engine::GameObject* o = _world.Find(object);
  EXPECT_NE(o, nullptr) << object;
  return o != nullptr ? engine::Camera::Main(_world)->WorldToScreenPoint(o->GetTransform().Position())
                      : engine::Vector3();
}

engine::ui::Rect Layout::RectOf(const char* object) {
  engine::GameObject* o = _world.Find(object);
  EXPECT_NE(o, nullptr) << object;
  return o != nullptr ? o->GetComponent<engine::ui::Graphic>()->ScreenRect() : engine::ui::Rect{};
}

engine::Color Layout::Sky() { return engine::Camera::Main(_world)->BackgroundColor; }

#if defined(__SANITIZE_ADDRESS__)
// As the first member of OffscreenRun this is built before the world and the window and destroyed
// after them, so the pair encloses everything they allocate.
OffscreenRun::DriverAllocations::DriverAllocations() { __lsan_disable(); }
OffscreenRun::DriverAllocations::~DriverAllocations() { __lsan_enable(); }
#else
OffscreenRun::DriverAllocations::DriverAllocations() = default;
OffscreenRun::DriverAllocations::~DriverAllocations() = default;
#endif

// The drivers are chosen before Open, since SDL reads these variables when it starts up. If the
// window can't be opened no scene is loaded, and Error() has to be checked before FrontEnd() or
// Frame() is used.
OffscreenRun::OffscreenRun(const std::filesystem::path& content, const std::string& scene, bool gles) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  _world = std::make_unique<engine::World>(engine::WorldOptions{content, {}, 1});
  engine::sdl::WindowOptions options;
  options.Vsync = false;
  options.Gles = gles;
  _frontEnd = engine::sdl::SdlFrontEnd::Open(*_world, options, false, _error);
  if (!_frontEnd) return;
  _world->LoadScene(scene);
  _world->Step(engine::World::HeadlessStep);
}

OffscreenRun::~OffscreenRun() {
  // The front end was opened on the world, so it goes first. Both are reset by hand because
  // members would otherwise be destroyed after this body, and so after SDL_Quit.
  _frontEnd.reset();
  _world.reset();
  SDL_Quit();
}

std::unique_ptr<Picture> OffscreenRun::Frame(const std::filesystem::path& file) {
  _world->Step(engine::World::HeadlessStep);
  std::string error;
  EXPECT_TRUE(_frontEnd->SaveScreenshot(file, error)) << error;
  return std::make_unique<Picture>(file);
}

}  // namespace window_test
