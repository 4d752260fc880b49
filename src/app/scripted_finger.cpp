#include "app/scripted_finger.h"

#include <memory>

#include "platform/input.h"
#include "platform/scripted_input.h"
#include "platform/world.h"

namespace padvinder {

ScriptedFinger::ScriptedFinger(engine::World& world)
    : _input(world.Service<engine::Input>().SetSource(std::make_unique<engine::ScriptedInput>())) {}

void ScriptedFinger::Tap(engine::Vector2 at) { _input.Tap(at); }

void ScriptedFinger::Drag(engine::Vector2 from, engine::Vector2 to, int frames) { _input.Drag(from, to, frames); }

bool ScriptedFinger::Done() const { return _input.Done(); }

}  // namespace padvinder
