/*
 * Turns touches into press, drag and release events for the registered colliders, once a frame in
 * the input phase. A finger stays tied to the collider it first hit, so drag and release reach
 * that one even after the finger has moved off it.
 */
#include "platform/ui/collider_2d_system.h"

#include <algorithm>

#include "platform/input.h"
#include "platform/ui/collider_2d.h"
#include "platform/ui/event_system.h"
#include "platform/world.h"

namespace engine::ui {

Collider2DSystem::Collider2DSystem(World& world) : _world(world) {
  (void)world.Service<EventSystem>();  // made first, so that the UI sees a touch before the colliders
  _hook = world.AddFrameHook(FramePhase::Input, [this] { Process(); });
}

// The hook captures this, so it must not outlive the system.
Collider2DSystem::~Collider2DSystem() { _world.RemoveFrameHook(_hook); }

void Collider2DSystem::Add(Collider2D& collider) { _colliders.push_back(&collider); }

void Collider2DSystem::Remove(const Collider2D& collider) { std::erase(_colliders, &collider); }

Collider2D* Collider2DSystem::HitAt(Vector2 screenPoint) const {
  // Backwards, so where colliders overlap the one added last wins.
  for (auto it = _colliders.rbegin(); it != _colliders.rend(); ++it) {
    if ((*it)->Contains(screenPoint)) return *it;
  }
  return nullptr;
}

void Collider2DSystem::Process() {
  const Input& input = _world.Service<Input>();
  for (const Touch& touch : input.Touches()) {
    const PointerEvent event{touch.FingerId, touch.Position, touch.Position, touch.DeltaPosition};
    const auto press = std::ranges::find(_presses, touch.FingerId, &Press::FingerId);
    if (touch.Phase == TouchPhase::Began) {
      // A finger id that begins again replaces its old press, without an OnRelease for it.
      if (press != _presses.end()) _presses.erase(press);
      Collider2D* hit = HitAt(touch.Position);
      if (hit == nullptr) continue;
      _presses.push_back({touch.FingerId, hit});
      hit->OnPress.Raise(event);
      continue;
    }
    if (press == _presses.end()) continue;
    // Null once the collider is gone; the press is still tracked but raises nothing.
    Collider2D* pressed = press->Collider.Get();
    if (touch.Phase == TouchPhase::Moved) {
      if (pressed != nullptr) pressed->OnDrag.Raise(event);
    } else if (touch.Phase == TouchPhase::Ended || touch.Phase == TouchPhase::Canceled) {
      // The erase makes press invalid, which is why the collider was read out before it.
      _presses.erase(press);
      if (pressed != nullptr) pressed->OnRelease.Raise(event);
    }
  }
  // A finger that vanished without ending takes its press with it.
  std::erase_if(_presses, [&input](const Press& p) {
    return std::ranges::none_of(input.Touches(), [&p](const Touch& t) { return t.FingerId == p.FingerId; });
  });
}

}  // namespace engine::ui
