/*
 * Lets a control react only when its own flag, activity and canvas groups agree.
 */
#include "platform/ui/selectable.h"

#include "platform/ui/canvas_group.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
  return Interactable && IsActiveAndEnabled() && CanvasGroup::Combined(GetGameObject()).Interactable;
}

}  // namespace engine::ui
