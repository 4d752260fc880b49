#pragma once
// The finger of a headless run: the gestures through the world's scripted input source.

#include "app/finger.h"

namespace engine {
class ScriptedInput;
class World;
}  // namespace engine

namespace padvinder {

class ScriptedFinger final : public Finger {
 public:
  // Makes a scripted input source the world's input source.
  explicit ScriptedFinger(engine::World& world);

  void Tap(engine::Vector2 at) override;
  void Drag(engine::Vector2 from, engine::Vector2 to, int frames) override;
  void Type(std::string_view text) override;
  [[nodiscard]] bool Done() const override;

 private:
  engine::ScriptedInput& _input;
};

}  // namespace padvinder
