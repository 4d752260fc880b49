#pragma once
// Components: the behaviour attached to scene objects. The world calls their hooks:
//
//   Awake      once, when the object is first active in the hierarchy (all components of a
//              loaded scene or template exist and their references are set by then)
//   OnEnable   right after Awake, and whenever the component becomes active and enabled
//   Start      once, in the frame after it was first enabled, before its first Update
//   Update     every frame while active and enabled
//   LateUpdate every frame after all Updates and resumed sequences
//   OnDisable  when it stops being active and enabled (deactivation, disabling, destruction)
//   OnDestroy  when it is destroyed (only if it was awoken)
//   OnTriggerEnter, OnApplicationPause, OnApplicationQuit on those events
//
// Per-frame work is opt-in: a component that does not override Update or LateUpdate is never
// called for it again after the first frame.

#include <memory>
#include <vector>

#include "platform/object.h"
#include "platform/sequence.h"

namespace engine {

class Collider;
class FieldVisitor;
class GameObject;
class Transform;
class World;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  [[nodiscard]] GameObject& GetGameObject() const { return *_gameObject; }
  [[nodiscard]] Transform& GetTransform() const;
  [[nodiscard]] World& GetWorld() const;

  [[nodiscard]] bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  [[nodiscard]] bool IsActiveAndEnabled() const;

  // Starts a timed sequence owned by this component: it runs now until its first wait. On an
  // inactive object nothing starts: a warning is logged and the handle is empty.
  SequenceHandle StartSequence(Sequence sequence);
  void StopAllSequences();

  template <class T>
  [[nodiscard]] T* GetComponent() const;

  // Declares the fields that scene files, templates and diagnostics set and read by name.
  virtual void Fields(FieldVisitor& /*fields*/) {}

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class World;
  friend class GameObject;
  friend class PhysicsWorld;  // tells components of trigger entries

  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _startQueued = false;
  bool _destroyed = false;
  bool _hasUpdate = true;         // cleared when the base Update runs: not overridden
  bool _hasLateUpdate = true;     // likewise for LateUpdate
  bool _enabledNotified = false;  // OnEnable was called and OnDisable not yet
  int _updateSlot = -1;
  int _lateUpdateSlot = -1;
  std::vector<std::weak_ptr<SequenceState>> _sequences;
  std::size_t _prunedSize = 0;
};

}  // namespace engine

#include "platform/game_object.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
  return _gameObject->GetComponent<T>();
}
}  // namespace engine
