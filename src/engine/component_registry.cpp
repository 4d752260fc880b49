/*
 * Looks up component factories by name, and names by component type.
 */
#include "platform/component_registry.h"

#include "platform/component.h"

namespace engine {

// An unknown name gives null, so the caller has to check the result.
std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
  const auto it = _factories.find(name);
  return it != _factories.end() ? it->second() : nullptr;
}

std::string ComponentRegistry::NameOf(const Component& component) const {
  // typeid looks at the object's dynamic type, so a derived component finds its own name; an
  // unregistered type gives an empty string.
  const auto it = _names.find(std::type_index(typeid(component)));
  return it != _names.end() ? it->second : std::string();
}

}  // namespace engine
