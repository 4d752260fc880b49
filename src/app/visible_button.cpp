/*
 * Looks up a button by its label and returns its middle as the point to tap, provided a tap there
 * would reach it. The checks on state, label, alpha and position come first, and a raycast decides
 * last. When several buttons qualify, the first one the world lists wins.
 */
#include "app/visible_button.h"

#include "platform/game_object.h"
#include "platform/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/world.h"

namespace padvinder {
namespace {

// Below this a fading button is not yet (or no longer) seen.
constexpr float SeenAlpha = 0.5f;

// The label must equal the whole shown text of one active text under the button; a part of it does
// not match.
bool Shows(const engine::ui::Button& button, std::string_view label) {
  for (const engine::ui::Text* text : button.GetGameObject().GetComponentsInChildren<engine::ui::Text>()) {
    if (text->IsActiveAndEnabled() && text->ShownText() == label) return true;
  }
  return false;
}

// The walk starts at the object itself, so an object counts as below itself.
bool Below(const engine::GameObject& object, const engine::GameObject& ancestor) {
  for (const engine::GameObject* o = &object; o != nullptr; o = o->Parent()) {
    if (o == &ancestor) return true;
  }
  return false;
}

}  // namespace

std::optional<engine::Vector2> VisibleButton::Find(engine::World& world, std::string_view label, bool ready) {
  // Without an event system no button answers a tap.
  const auto* events = world.FindService<engine::ui::EventSystem>();
  const auto* screen = world.FindService<engine::Screen>();
  if (events == nullptr || screen == nullptr || !events->Enabled()) return std::nullopt;
  const engine::ui::Rect onScreen{{0, 0}, {static_cast<float>(screen->Width()), static_cast<float>(screen->Height())}};
  for (const engine::ui::Button* button : world.FindObjectsOfType<engine::ui::Button>()) {
    if (!button->IsActiveAndEnabled() || !Shows(*button, label)) continue;
    // Without `ready`, a button that is shown but not interactable is found too.
    if (ready && !button->IsInteractable()) continue;
    const engine::GameObject& object = button->GetGameObject();
    if (engine::ui::CanvasGroup::Combined(object).Alpha < SeenAlpha) continue;
    const engine::Vector2 middle = engine::ui::RectTransform::ScreenRectOf(object).Center();
    if (!onScreen.Contains(middle)) continue;
    // The raycast may hit a child such as the label, hence the walk up to the button. If something
    // else covers the middle, the search goes on to the next button.
    const engine::ui::Graphic* top = events->RaycastAt(middle);
    if (top != nullptr && Below(top->GetGameObject(), object)) return middle;
  }
  return std::nullopt;
}

}  // namespace padvinder
