/*
 * Turns touches into pointer events for the UI once a frame. Process finds the topmost graphic
 * under a touch and walks up from it to the nearest component that handles pointers. The press
 * remembers that handler, so drag and up go to it wherever the finger is, while a click also needs
 * the finger to end over the same handler. A new touch sets the selected object too, and after the
 * touches a selected input field takes the typed keys.
 */
#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/input.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_registry.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/selectable.h"
#include "platform/world.h"

namespace engine::ui {

EventSystem::EventSystem(World& world) : _world(world) {
  (void)world.Service<Input>();  // made first, so that its hook reads the touches before ours
  _hook = world.AddFrameHook(FramePhase::Input, [this] { Process(); });
  // A loaded scene switches the system back on, so a disable doesn't carry over into it.
  _sceneLoaded = world.SceneLoaded.Subscribe([this](const std::string&, int) { SetEnabled(true); });
}

EventSystem::~EventSystem() {
  // Both callbacks capture this and must be gone before the object is.
  _world.RemoveFrameHook(_hook);
  _world.SceneLoaded.Unsubscribe(_sceneLoaded);
}

void EventSystem::SetEnabled(bool enabled) {
  _enabled = enabled;
  if (enabled) return;
  // A finger that is already down gets no drag, up or click after this, even once the system is on
  // again: it needs a new touch.
  _presses.clear();
  _fingersOver.clear();
}

bool EventSystem::IsPointerOverGameObject() const {
  const Input* input = _world.FindService<Input>();
  return input != nullptr && input->TouchCount() > 0 && IsPointerOverGameObject(input->Touches().front().FingerId);
}

bool EventSystem::IsPointerOverGameObject(int fingerId) const {
  return std::find(_fingersOver.begin(), _fingersOver.end(), fingerId) != _fingersOver.end();
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  GameObject* old = _selected.Get();
  if (old == object) return;
  // Stored before the old object is told, so a handler that asks for the selection sees the new
  // one.
  _selected = object;
  if (old == nullptr) return;
  for (Selectable* s : old->GetComponents<Selectable>()) s->OnDeselect();
}

// Walks the draw order backwards, so the graphic drawn last is hit first. One whose groups don't
// block raycasts is passed over, and the touch reaches what lies beneath.
Graphic* EventSystem::RaycastAt(Vector2 screenPoint) const {
  const std::vector<Graphic*> graphics = _world.Service<CanvasRegistry>().GraphicsInDrawOrder();
  for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
    Graphic* g = *it;
    if (g->RaycastTarget && g->ScreenRect().Contains(screenPoint) &&
        CanvasGroup::Combined(g->GetGameObject()).BlocksRaycasts) {
      return g;
    }
  }
  return nullptr;
}

void EventSystem::Process() {
  // Built anew each pass, so lifted fingers drop out.
  _fingersOver.clear();
  if (!_enabled) return;
  const Input& input = _world.Service<Input>();
  // A finger that vanished without ending takes its press with it, unclicked.
  std::erase_if(_presses, [&input](const Press& p) {
    return std::none_of(input.Touches().begin(), input.Touches().end(),
                        [&p](const Touch& t) { return t.FingerId == p.FingerId; });
  });
  for (const Touch& touch : input.Touches()) {
    if (!_enabled) return;  // a handler switched the event system off
    const Graphic* hit = RaycastAt(touch.Position);
    if (hit != nullptr) _fingersOver.push_back(touch.FingerId);
    Component* handler = HandlerFor(hit);
    const auto press = std::find_if(_presses.begin(), _presses.end(),
                                    [&touch](const Press& p) { return p.FingerId == touch.FingerId; });
    PointerEvent event{touch.FingerId, touch.Position, touch.Position, touch.DeltaPosition};
    if (touch.Phase == TouchPhase::Began) {
      if (press != _presses.end()) _presses.erase(press);
      // Stored even when the handler is null: a finger that began on nothing and slides onto a
      // button then clicks nothing.
      _presses.push_back({touch.FingerId, handler, touch.Position});
      const auto* selectable = dynamic_cast<const Selectable*>(handler);
      // Touching anything but an interactable selectable clears the selection.
      SetSelectedGameObject(selectable != nullptr && selectable->IsInteractable() ? &handler->GetGameObject()
                                                                                  : nullptr);
      Deliver(handler, &PointerHandler::OnPointerDown, event);
      continue;
    }
    if (press == _presses.end()) continue;
    event.PressPosition = press->PressPosition;
    Component* pressed = press->Handler.Get();
    if (touch.Phase == TouchPhase::Moved) {
      Deliver(pressed, &PointerHandler::OnDrag, event);
    } else if (touch.Phase == TouchPhase::Ended || touch.Phase == TouchPhase::Canceled) {
      // The press position and handler were copied out above, as the erase makes press invalid.
      _presses.erase(press);
      Deliver(pressed, &PointerHandler::OnPointerUp, event);
      // A canceled touch gets its up event but no click. Deliver checks the handler again, so one
      // that was disabled by the up event isn't clicked.
      if (touch.Phase == TouchPhase::Ended && pressed != nullptr && pressed == handler) {
        Deliver(pressed, &PointerHandler::OnPointerClick, event);
      }
    }
  }
  if (GameObject* selected = _selected.Get()) {
    if (auto* field = selected->GetComponent<InputField>()) field->TakeKeys(input);
  }
}

void EventSystem::Deliver(Component* handler, void (PointerHandler::*method)(const PointerEvent&),
                          const PointerEvent& event) {
  if (handler == nullptr || !handler->IsActiveAndEnabled()) return;
  // Handlers are kept as components, and this cast crosses over to their pointer interface.
  if (auto* target = dynamic_cast<PointerHandler*>(handler)) (target->*method)(event);
}

// For a label on a button the hit is the label's graphic, which handles nothing itself, so the
// walk goes up to the button. Disabled handlers are passed over in favour of ones further up.
Component* EventSystem::HandlerFor(const Graphic* hit) {
  if (hit == nullptr) return nullptr;
  for (const GameObject* o = &hit->GetGameObject(); o != nullptr; o = o->Parent()) {
    for (Component* c : o->GetComponents<Component>()) {
      if (c->IsActiveAndEnabled() && dynamic_cast<PointerHandler*>(c) != nullptr) return c;
    }
  }
  return nullptr;
}

}  // namespace engine::ui
