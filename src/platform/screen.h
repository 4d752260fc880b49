#pragma once
// The screen the game draws on: its size in pixels and density. Headless runs use a fixed
// 1280x720; the windowed front end keeps it in step with the window.

namespace engine {

class World;

class Screen {
 public:
  explicit Screen(World& /*world*/) {}

  [[nodiscard]] int Width() const { return _width; }
  [[nodiscard]] int Height() const { return _height; }
  [[nodiscard]] float Aspect() const {
    return _height > 0 ? static_cast<float>(_width) / static_cast<float>(_height) : 1.0f;
  }
  // Dots per inch; 0 when unknown.
  [[nodiscard]] float Dpi() const { return _dpi; }
  void SetSize(int width, int height) {
    _width = width > 0 ? width : 1;
    _height = height > 0 ? height : 1;
  }
  void SetDpi(float dpi) { _dpi = dpi; }

 private:
  int _width = 1280;
  int _height = 720;
  float _dpi = 96;
};

}  // namespace engine
