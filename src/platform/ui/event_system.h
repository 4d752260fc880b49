#pragma once
// The UI's share of the pointers (world.Service<EventSystem>()): each frame, in the Input phase
// right after the touches are read and before any Update, every touch is hit-tested against the
// UI, top-most graphic first (canvas_registry.h gives the order), and the handler it finds
// (pointer_handler.h) is told of the press, drags, release and click.
//
// An element takes a touch when it is a raycast target, active and enabled, under panel groups
// that block raycasts, and the touch lies on its rectangle; it need not be interactable. The
// world's own tap handling asks IsPointerOverGameObject so that a touch the UI took is not also
// a tap on the level.
//
// Disabling the event system stops all UI input: presses under way are dropped without a click
// and no pointer counts as over the UI. Every scene load enables it again, as a new scene
// brings its own.

#include <vector>

#include "platform/event.h"
#include "platform/math.h"
#include "platform/object.h"

namespace engine {
class Component;
class GameObject;
class World;
}  // namespace engine

namespace engine::ui {

class Graphic;
class PointerHandler;
struct PointerEvent;

class EventSystem {
 public:
  explicit EventSystem(World& world);
  ~EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  [[nodiscard]] bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);

  // The primary touch (input.h) is on an element that takes touches, as of this frame's Input
  // phase; false while no finger is down. A touch in its Ended frame still counts.
  [[nodiscard]] bool IsPointerOverGameObject() const;
  [[nodiscard]] bool IsPointerOverGameObject(int fingerId) const;

  // The control last pressed (or chosen with SetSelectedGameObject), or nullptr. Pressing
  // anything that is not a control clears it.
  [[nodiscard]] GameObject* CurrentSelectedGameObject() const { return _selected.Get(); }
  void SetSelectedGameObject(GameObject* object);

  // The top-most graphic that takes a touch at a screen point, or nullptr.
  [[nodiscard]] Graphic* RaycastAt(Vector2 screenPoint) const;

 private:
  struct Press {
    int FingerId = 0;
    Ref<Component> Handler;
    Vector2 PressPosition;
  };

  void Process();
  void Deliver(Component* handler, void (PointerHandler::*method)(const PointerEvent&), const PointerEvent& event);
  [[nodiscard]] static Component* HandlerFor(const Graphic* hit);

  World& _world;
  bool _enabled = true;
  std::vector<Press> _presses;
  std::vector<int> _fingersOver;  // fingers on the UI this frame
  Ref<GameObject> _selected;
  int _hook = 0;
  EventHandlerId _sceneLoaded;
};

}  // namespace engine::ui
