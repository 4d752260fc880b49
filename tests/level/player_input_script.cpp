/*
 * Gives the world's input service a new scripted source to own and returns a reference for queuing
 * touches.
 */
#include <memory>

#include "platform/input.h"
#include "platform/scripted_input.h"
#include "platform/world.h"

namespace padvinder::level_test {

engine::ScriptedInput& ScriptInput(engine::World& world) {
  return world.Service<engine::Input>().SetSource(std::make_unique<engine::ScriptedInput>());
}

}  // namespace padvinder::level_test
