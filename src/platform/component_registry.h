#pragma once
// The component types that scene files and templates may name. Each subsystem registers its
// components once at start-up (see the Register...Components functions), tests register theirs.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace engine {

class Component;

class ComponentRegistry {
 public:
  template <class T>
  void Register(std::string name) {
    _factories[name] = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    _names[std::type_index(typeid(T))] = std::move(name);
  }

  // A new component of the named type, or nullptr for a name that is not registered.
  [[nodiscard]] std::unique_ptr<Component> Create(std::string_view name) const;
  // The registered name of a component's type; empty when it was never registered.
  [[nodiscard]] std::string NameOf(const Component& component) const;
  [[nodiscard]] bool Has(std::string_view name) const { return _factories.contains(std::string(name)); }

 private:
  std::map<std::string, std::function<std::unique_ptr<Component>()>, std::less<>> _factories;
  std::unordered_map<std::type_index, std::string> _names;
};

}  // namespace engine
