/*
 * Keeps a game object's components and active state in step with its World. The world is told of
 * changes only while the object is live, and what counts is the active state along the whole
 * parent chain.
 */
#include "platform/game_object.h"

#include "platform/component.h"
#include "platform/world.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : _world(&world), _name(std::move(name)) {}

GameObject::~GameObject() {
  // Children and components go before the rest of this object.
  _children.clear();
  _components.clear();
}

void GameObject::SetLayer(int layer) { _layer = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* o = this; o != nullptr; o = o->_parent) {
    if (!o->_activeSelf) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  // Compared with the state after the change: under an inactive parent both are false, and the
  // world is not called.
  const bool wasActive = ActiveInHierarchy();
  _activeSelf = active;
  if (!_live || wasActive == ActiveInHierarchy()) return;
  if (active)
    _world->Activate(*this);
  else
    _world->Deactivate(*this);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
  component->_gameObject = this;
  Component& added = *component;
  _components.push_back(std::move(component));
  if (_live && ActiveInHierarchy()) {
    added._awoken = true;
    added.Awake();
    // Awake may disable or destroy its own component, so both flags are checked after it has run.
    if (added._enabled && !added._destroyed) _world->EnableComponent(added);
  }
  return added;
}

bool GameObject::IsGone(const Component& c) { return c._destroyed; }

}  // namespace engine
