#pragma once
// Tells every enabled component of an object that implements `Receiver` (a collision, a timeline
// signal), in component order. Receivers may add, disable or destroy components meanwhile: the
// list is taken first and each one is checked before it is told.

#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/object.h"

namespace engine {

template <class Receiver, class Tell>
void TellReceivers(GameObject& object, Tell tell) {
  std::vector<Ref<Component>> components;
  for (Component* c : object.GetComponents<Component>()) components.emplace_back(c);
  for (const Ref<Component>& c : components) {
    Component* component = c.Get();
    if (component == nullptr || !component->IsActiveAndEnabled()) continue;
    if (auto* receiver = dynamic_cast<Receiver*>(component)) tell(*receiver);
  }
}

}  // namespace engine
