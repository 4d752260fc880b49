#pragma once
// Base of everything that lives in a scene (objects and components), and Ref<T>, the handle
// through which code that may outlive a scene thing (a timed sequence, a callback) reaches it.

#include <memory>

namespace engine {

class Object {
 public:
  Object() = default;
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Expires when the object is freed; handles and event subscriptions watch it.
  [[nodiscard]] std::weak_ptr<const void> LifeToken() const { return _life; }

 private:
  std::shared_ptr<const void> _life = std::make_shared<char>(0);
};

// A non-owning handle that knows when its target has gone.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) : _target(target), _life(target != nullptr ? target->LifeToken() : std::weak_ptr<const void>()) {}

  [[nodiscard]] T* Get() const { return _life.expired() ? nullptr : _target; }
  [[nodiscard]] T* operator->() const { return Get(); }
  [[nodiscard]] T& operator*() const { return *Get(); }
  [[nodiscard]] explicit operator bool() const { return Get() != nullptr; }
  [[nodiscard]] bool operator==(const T* other) const { return Get() == other; }

 private:
  T* _target = nullptr;
  std::weak_ptr<const void> _life;
};

}  // namespace engine
