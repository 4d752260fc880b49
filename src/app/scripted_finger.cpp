/*
 * Forwards gestures to the scripted source that the constructor installs; the input service owns
 * that source and this class keeps only a reference, so the finger must not be used after the
 * source is replaced or destroyed.
 */
#include "app/scripted_finger.h"

#include <memory>
#include <string>

#include "platform/input.h"
#include "platform/scripted_input.h"
#include "platform/world.h"

namespace padvinder {

ScriptedFinger::ScriptedFinger(engine::World& world)
    : _input(world.Service<engine::Input>().SetSource(std::make_unique<engine::ScriptedInput>())) {}

void ScriptedFinger::Tap(engine::Vector2 at) { _input.Tap(at); }

void ScriptedFinger::Drag(engine::Vector2 from, engine::Vector2 to, int frames) { _input.Drag(from, to, frames); }

void ScriptedFinger::Type(std::string_view text) {
  for (std::string& character : Characters(text)) _input.Type(std::move(character));
}

bool ScriptedFinger::Done() const { return _input.Done(); }

}  // namespace padvinder
