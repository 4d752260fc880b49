#pragma once
// The state behaviour types that animation controller assets may name, a facility of the world
// (world.Service<StateMachineBehaviourRegistry>()). The game registers its notifiers at start-up.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/state_machine_behaviour.h"

namespace engine {

class World;

class StateMachineBehaviourRegistry {
 public:
  explicit StateMachineBehaviourRegistry(World& /*world*/) {}

  template <class T>
  void Register(std::string name) {
    _factories[std::move(name)] = [] { return std::unique_ptr<StateMachineBehaviour>(std::make_unique<T>()); };
  }
  // A new behaviour of the named type, or nullptr for a name that is not registered.
  [[nodiscard]] std::unique_ptr<StateMachineBehaviour> Create(std::string_view name) const {
    const auto it = _factories.find(name);
    return it != _factories.end() ? it->second() : nullptr;
  }

 private:
  std::map<std::string, std::function<std::unique_ptr<StateMachineBehaviour>()>, std::less<>> _factories;
};

}  // namespace engine
