#pragma once
// The desktop front end of one world: its window, the renderers drawing in the Render phase, the
// SDL input source and the mixer. The world only ever sees the platform interfaces.
//
// The world must outlive the front end. The input source belongs to the world's Input facility
// and the sink to its Audio facility; a test that replaces the source stops the front end's
// events from reaching the world.

#include <filesystem>
#include <memory>
#include <string>

#include "backends/sdl/scene_renderer.h"
#include "backends/sdl/sdl_window.h"
#include "backends/sdl/ui_renderer.h"

namespace engine {
class World;
}

namespace engine::sdl {

class SdlInputSource;

class SdlFrontEnd {
 public:
  struct Token {
   private:
    friend class SdlFrontEnd;
    Token() = default;
  };
  // A window drawing `world`; nullptr with the one line to tell the player in `error`.
  [[nodiscard]] static std::unique_ptr<SdlFrontEnd> Open(World& world, const WindowOptions& options, bool sound,
                                                         std::string& error);
  SdlFrontEnd(Token /*token*/, World& world, std::unique_ptr<SdlWindow> window);
  ~SdlFrontEnd();
  SdlFrontEnd(const SdlFrontEnd&) = delete;
  SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

  // Handles the window's events since the last call and hands the input on; a minimised window
  // pauses the application. False once the window was closed.
  [[nodiscard]] bool PumpEvents();
  // Saves the frame just drawn (call before Present).
  bool SaveScreenshot(const std::filesystem::path& file, std::string& error) const;
  void Present() { _window->Swap(); }
  // A frame that only clears and presents, to compare frame times against.
  void PresentEmptyFrame();
  [[nodiscard]] SdlWindow& Window() { return *_window; }
  [[nodiscard]] const SceneRenderer& Scene() const { return _scene; }

  // Where the time of opening and of the last Render phase went, in seconds (for --stats).
  struct OpenTimes {
    double Window = 0;     // SDL's video, the window and its GL context
    double Renderers = 0;  // the renderers and their first shaders
    double Sound = 0;      // the audio device and the mixer
  };
  struct DrawTimes {
    double Scene = 0;  // the 3D view (shaders, meshes and the shadow map when first needed)
    double Ui = 0;     // the canvases (fonts, text pictures and images when first needed)
  };
  [[nodiscard]] const OpenTimes& Opened() const { return _opened; }
  [[nodiscard]] const DrawTimes& LastDraw() const { return _lastDraw; }

 private:
  void Resized();
  void Draw();

  World& _world;
  std::unique_ptr<SdlWindow> _window;  // first made, last gone: the GL objects need its context
  SceneRenderer _scene;
  UiRenderer _ui;
  SdlInputSource* _input = nullptr;
  int _hook = 0;
  OpenTimes _opened;
  DrawTimes _lastDraw;
  bool _paused = false;
};

}  // namespace engine::sdl
