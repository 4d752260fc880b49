/*
 * Joins a world and a scripted finger into one play device that owns both. The world passed in
 * must not be null, since the constructor dereferences it at once.
 */
#pragma once
// The play device of a headless run (play_device.h).

#include <memory>

#include "app/play_device.h"
#include "app/scripted_finger.h"
#include "platform/world.h"

namespace padvinder {

class HeadlessDevice final : public PlayDevice {
 public:
  explicit HeadlessDevice(std::unique_ptr<engine::World> world) : _world(std::move(world)), _finger(*_world) {}

  [[nodiscard]] engine::World& World() override { return *_world; }
  [[nodiscard]] padvinder::Finger& Finger() override { return _finger; }
  bool Frame() override;

 private:
  // Must stay declared before _finger: members are built in this order and destroyed in reverse,
  // so the finger's world exists for its whole life.
  std::unique_ptr<engine::World> _world;
  ScriptedFinger _finger;
};

}  // namespace padvinder
