#pragma once
// Frame time. Both clocks are read once at the start of a frame and stay fixed within it.
// Game time advances by the real step (capped at MaximumDeltaTime) times the time scale.

#include <cstdint>

namespace engine {

class Time {
 public:
  static constexpr double MaximumDeltaTime = 0.333;

  // Game seconds at the start of this frame.
  [[nodiscard]] float GameTime() const { return static_cast<float>(_gameTime); }
  [[nodiscard]] double GameTimeAsDouble() const { return _gameTime; }
  // Game seconds since the previous frame.
  [[nodiscard]] float DeltaTime() const { return static_cast<float>(_deltaTime); }
  // Real seconds since start-up, at the start of this frame.
  [[nodiscard]] float RealTime() const { return static_cast<float>(_realTime); }
  [[nodiscard]] double RealTimeAsDouble() const { return _realTime; }
  [[nodiscard]] float UnscaledDeltaTime() const { return static_cast<float>(_unscaledDeltaTime); }
  [[nodiscard]] float TimeScale() const { return _timeScale; }
  // Takes effect from the next frame's step.
  void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }
  [[nodiscard]] std::int64_t FrameCount() const { return _frameCount; }
  // The frame rate asked for; -1 for the platform default. Honoured by the windowed front end.
  [[nodiscard]] int TargetFrameRate() const { return _targetFrameRate; }
  void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

  // Called by the world at the start of each frame with the real seconds that passed.
  void Advance(double realStep);

 private:
  double _gameTime = 0;
  double _deltaTime = 0;
  double _realTime = 0;
  double _unscaledDeltaTime = 0;
  float _timeScale = 1;
  std::int64_t _frameCount = 0;
  int _targetFrameRate = -1;
};

}  // namespace engine
