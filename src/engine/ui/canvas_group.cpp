/*
 * Folds the canvas groups from an object up to its root into one state: alphas multiply, so 0.5
 * under 0.5 gives 0.25, and a single false switches a flag off.
 */
#include "platform/ui/canvas_group.h"

#include "platform/game_object.h"

namespace engine::ui {

GroupState CanvasGroup::Combined(const GameObject& object) {
  GroupState state;
  for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
    for (const CanvasGroup* group : o->GetComponents<CanvasGroup>()) {
      if (!group->IsActiveAndEnabled()) continue;
      state.Alpha *= group->Alpha;
      state.Interactable = state.Interactable && group->Interactable;
      state.BlocksRaycasts = state.BlocksRaycasts && group->BlocksRaycasts;
      // This group's own values are already in.
      if (group->IgnoreParentGroups) return state;
    }
  }
  return state;
}

}  // namespace engine::ui
