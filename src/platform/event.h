#pragma once
// Multicast events. Raising calls the handlers as they were when the raise began, so a handler
// may subscribe or unsubscribe others (or itself) while it runs. Handlers subscribed with an
// owner that has gone (a destroyed object or component) are skipped and dropped.

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "platform/object.h"

namespace engine {

// Identifies a handler for unsubscription: a member function on an object, or a token.
class EventHandlerId {
 public:
  EventHandlerId() = default;
  template <class T, class M>
  static EventHandlerId Of(const T* object, M method) {
    static_assert(sizeof(M) <= sizeof(_method));
    EventHandlerId id;
    id._object = object;
    std::memcpy(id._method, &method, sizeof(M));
    id._methodSize = sizeof(M);
    return id;
  }
  static EventHandlerId Token(unsigned long long token) {
    EventHandlerId id;
    id._token = token;
    return id;
  }
  bool operator==(const EventHandlerId& o) const {
    return _object == o._object && _token == o._token && _methodSize == o._methodSize &&
           std::memcmp(_method, o._method, _methodSize) == 0;
  }

 private:
  const void* _object = nullptr;
  unsigned char _method[2 * sizeof(void*)] = {};
  std::size_t _methodSize = 0;
  unsigned long long _token = 0;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  // Subscribes object->method. The same handler twice is called twice, as in a multicast delegate.
  template <class T>
  void Subscribe(T* object, void (T::*method)(Args...)) {
    Add(
        EventHandlerId::Of(object, method), [object, method](Args... args) { (object->*method)(args...); },
        LifeOf(object));
  }
  // Removes the most recently added subscription of object->method; nothing if there is none.
  template <class T>
  void Unsubscribe(T* object, void (T::*method)(Args...)) {
    Remove(EventHandlerId::Of(object, method));
  }
  // Subscribes a function; `owner`, when given, ends the subscription when it goes.
  EventHandlerId Subscribe(Handler handler, const Object* owner = nullptr) {
    const EventHandlerId id = EventHandlerId::Token(++_nextToken);
    Add(id, std::move(handler), owner != nullptr ? owner->LifeToken() : std::weak_ptr<const void>());
    return id;
  }
  void Unsubscribe(EventHandlerId id) { Remove(id); }

  void Raise(Args... args) const {
    if (_entries.empty()) return;
    const std::vector<std::shared_ptr<Entry>> snapshot = _entries;
    for (const auto& entry : snapshot) {
      if (entry->owned && entry->owner.expired()) continue;
      entry->handler(args...);
    }
    Prune();
  }

  [[nodiscard]] bool HasListeners() const { return !_entries.empty(); }
  [[nodiscard]] int ListenerCount() const { return static_cast<int>(_entries.size()); }
  void Clear() { _entries.clear(); }

 private:
  struct Entry {
    EventHandlerId id;
    Handler handler;
    std::weak_ptr<const void> owner;
    bool owned = false;
  };

  template <class T>
  static std::weak_ptr<const void> LifeOf(const T* object) {
    if constexpr (std::is_base_of_v<Object, T>) {
      return object->LifeToken();
    } else {
      return {};
    }
  }

  void Add(EventHandlerId id, Handler handler, std::weak_ptr<const void> owner) {
    auto entry = std::make_shared<Entry>();
    entry->id = id;
    entry->handler = std::move(handler);
    entry->owned = !owner.expired();
    entry->owner = std::move(owner);
    _entries.push_back(std::move(entry));
  }

  void Remove(EventHandlerId id) {
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
      if ((*it)->id == id) {
        _entries.erase(std::next(it).base());
        return;
      }
    }
  }

  void Prune() const {
    std::erase_if(_entries, [](const std::shared_ptr<Entry>& e) { return e->owned && e->owner.expired(); });
  }

  mutable std::vector<std::shared_ptr<Entry>> _entries;
  unsigned long long _nextToken = 0;
};

}  // namespace engine
