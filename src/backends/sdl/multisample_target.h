#pragma once
// Smooth edges for a window without samples of its own (a software renderer's): the 3D scene is
// drawn into a multisampled framebuffer of the window's size and resolved into the window's by a
// blit, before the UI is drawn over it.

namespace engine::sdl {

class MultisampleTarget {
 public:
  static constexpr int MostSamples = 4;

  // Whether the current context draws in software (Mesa's llvmpipe or softpipe, SwiftShader).
  [[nodiscard]] static bool SoftwareRenderer();
  // Whether the window's own framebuffer (bound now) is multisampled.
  [[nodiscard]] static bool WindowHasSamples();

  MultisampleTarget() = default;
  ~MultisampleTarget();
  MultisampleTarget(const MultisampleTarget&) = delete;
  MultisampleTarget& operator=(const MultisampleTarget&) = delete;

  // Binds the multisampled framebuffer of `width` x `height` (made, or made again for a new size)
  // for drawing; false when the context offers no samples, and the window's stays bound.
  bool Begin(int width, int height);
  // Resolves what was drawn into the window's framebuffer and binds that.
  void End();

 private:
  void Drop();

  unsigned _framebuffer = 0;
  unsigned _color = 0;
  unsigned _depth = 0;
  int _width = 0, _height = 0;
  bool _unavailable = false;  // the context has no samples or refused the framebuffer
};

}  // namespace engine::sdl
