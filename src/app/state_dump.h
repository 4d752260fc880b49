#pragma once
// The game state of a world as JSON, for comparing runs: the clocks, every object with its
// components' fields, and the live particles. Headless and windowed runs of the same frames give
// the same dump (the renderer only reads).

#include "platform/json.h"

namespace engine {
class World;
}

namespace padvinder {

class StateDump {
 public:
  StateDump() = delete;

  [[nodiscard]] static engine::Json Write(engine::World& world);
};

}  // namespace padvinder
