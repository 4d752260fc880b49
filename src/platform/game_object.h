#pragma once
// Scene objects: a name, a tag, a layer (0-31), an active flag, a transform and components.
// A parent owns its children and its components; the world owns the root objects.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/object.h"
#include "platform/transform.h"

namespace engine {

class Component;
class World;

class GameObject final : public Object {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  [[nodiscard]] World& GetWorld() const { return *_world; }
  [[nodiscard]] Transform& GetTransform() { return _transform; }
  [[nodiscard]] const Transform& GetTransform() const { return _transform; }

  [[nodiscard]] const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  [[nodiscard]] const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  [[nodiscard]] bool CompareTag(std::string_view tag) const { return _tag == tag; }
  [[nodiscard]] int Layer() const { return _layer; }
  // Layers outside 0-31 are clamped into it.
  void SetLayer(int layer);

  [[nodiscard]] bool ActiveSelf() const { return _activeSelf; }
  [[nodiscard]] bool ActiveInHierarchy() const;
  void SetActive(bool active);
  // Destruction was asked for and happens at the end of the frame (or after its delay).
  [[nodiscard]] bool DestroyPending() const { return _destroyPending; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component& AddComponent(std::unique_ptr<Component> component);

  template <class T>
  [[nodiscard]] T* GetComponent() const {
    for (const auto& c : _components) {
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !IsGone(*c)) return t;
    }
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : _components) {
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !IsGone(*c)) found.push_back(t);
    }
    return found;
  }
  // This object first, then its descendants depth first; inactive ones only when asked.
  template <class T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : _children) {
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
  }
  template <class T>
  [[nodiscard]] T* GetComponentInParent() const {
    for (const GameObject* o = this; o != nullptr; o = o->_parent) {
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

  [[nodiscard]] GameObject* Parent() const { return _parent; }
  [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& Children() const { return _children; }

 private:
  friend class World;
  friend class Transform;
  friend class Component;

  static bool IsGone(const Component& c);
  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (T* t : GetComponents<T>()) found.push_back(t);
    for (const auto& child : _children) child->CollectInChildren(found, includeInactive);
  }

  World* _world;
  std::string _name;
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  bool _live = false;  // hooks run; false while a scene or template is still being built
  bool _destroyPending = false;
  bool _keepOnLoad = false;
  GameObject* _parent = nullptr;
  Transform _transform{*this};
  std::vector<std::unique_ptr<Component>> _components;
  std::vector<std::unique_ptr<GameObject>> _children;
};

}  // namespace engine
